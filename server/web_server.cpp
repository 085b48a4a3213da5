/*
 * Accepts TCP connections, answers plain HTTP requests and turns an upgrade at /ws into a
 * long-lived WebSocket session. Sockets and sessions belong to the network loop, while the hub's
 * work is posted to the games loop. A client's message goes from the session's read to
 * Hub::received and then to a shared flush; answers come back through the Outbox calls, which post
 * to the network loop and find the session by its connection id. Pending handlers hold shared
 * pointers to what they use, so the State can outlive the WebServer.
 */
#include "server/web_server.h"

#include <algorithm>
#include <atomic>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/post.hpp>
#include <boost/asio/steady_timer.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>
#include <boost/beast/websocket.hpp>
#include <deque>
#include <map>
#include <utility>

#include "server/http_files.h"

namespace volpara::server {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace http = beast::http;
namespace websocket = beast::websocket;
using tcp = asio::ip::tcp;

namespace {

// Applied to the header and to the body of an HTTP request separately, 16 * 1024 = 16384 bytes
// each; WebSocket messages have a limit of their own.
constexpr std::size_t requestLimit = 16 * 1024;
constexpr auto httpTimeout = std::chrono::seconds(30);

// Changes ASCII letters only, whatever the locale. Origins and host names are compared through it
// because their case carries no meaning.
std::string lower(std::string_view s) {
    std::string out(s);
    for (char& c : out)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return out;
}

// A page may open the WebSocket when it came from this very server (its origin names the host
// the request went to) or from an origin the operator allowed; a program that is no browser
// sends no origin.
bool originAllowed(const http::request<http::string_body>& request,
                   const std::vector<std::string>& allowed) {
    const auto origin = request.find(http::field::origin);
    if (origin == request.end()) return true;
    const std::string value = lower(origin->value());
    for (const std::string& a : allowed)
        if (value == lower(a)) return true;
    // An origin without a scheme, such as the "null" a browser sends for an opaque origin, can
    // match only the allowed list. Otherwise the rest must equal the Host header, port included:
    // game:8080 does not match game.
    const std::size_t scheme = value.find("://");
    if (scheme == std::string::npos) return false;
    return value.substr(scheme + 3) == lower(request[http::field::host]);
}

}  // namespace

class SocketSession;

// Shared by both loops, so a field may be touched only on the loop it belongs to. It must already
// be owned by a shared_ptr when a method posts work, because the handlers take shared_from_this().
struct WebServer::State : Outbox, std::enable_shared_from_this<WebServer::State> {
    State(asio::io_context& io, asio::io_context& games, Hub& hub, ServerOptions options)
        : io(io),
          games(games),
          hub(hub),
          options(std::move(options)),
          acceptor(io),
          idleTimer(games),
          removalTimer(games),
          probeTimer(games),
          rateTimer(io),
          stopTimer(io),
          acceptTimer(io) {}

    // Called by the hub on the games' thread: handed to the network's.
    void send(ConnectionId connection, std::string text) override;
    void close(ConnectionId connection) override;

    // On the games' thread, after the messages that have arrived: one batch, one commit, then
    // the answers.
    void scheduleFlush() {
        // If messages A, B and C are queued on the games loop, A posts the flush behind B and C,
        // and those two find the flag set: three messages, one flush. Clearing the flag when the
        // flush runs lets the next message post a new one.
        if (flushScheduled) return;
        flushScheduled = true;
        asio::post(games, [self = shared_from_this()] {
            self->flushScheduled = false;
            self->hub.flush();
        });
    }
    // Runs `work` on the games' thread.
    template <class F>
    void toGames(F&& work) {
        // Posting keeps the order of arrival. It also works when both loops are the same one: the
        // work then runs after the current handler has returned.
        asio::post(games, std::forward<F>(work));
    }
    void accept();
    void watchIdleGames();
    void removeFinishedGames();
    void probeDatabase();
    void countRate(std::uint64_t last);
    void closeAll();

    asio::io_context& io;
    asio::io_context& games;
    Hub& hub;
    ServerOptions options;
    tcp::acceptor acceptor;
    asio::steady_timer idleTimer, removalTimer, probeTimer;  // on the games' thread
    asio::steady_timer rateTimer, stopTimer, acceptTimer;    // on the network's
    std::map<ConnectionId, std::weak_ptr<SocketSession>> sessions;
    // Counts up on the network loop, so a late answer to a closed connection finds no session
    // instead of reaching a newer client.
    ConnectionId nextId = 1;
    bool flushScheduled = false;  // games' thread
    // Atomic because the destructor sets it while handlers on either loop may be reading it.
    std::atomic<bool> stopped{false};
    bool stopping = false;  // network thread: no new connections or messages
    // Emptied before it is called: the last session to finish, closeAll() and the stop timer may
    // each try to run it, and only the first finds it set.
    std::function<void()> whenStopped;
};

// One WebSocket connection, used on the network loop. Its flags go one way: closing_ lets the
// queue drain, closeSent_ refuses further messages, and finished_ records that the hub has been
// told of the end.
class SocketSession : public std::enable_shared_from_this<SocketSession> {
  public:
    SocketSession(tcp::socket&& socket, std::shared_ptr<WebServer::State> server, ConnectionId id,
                  std::string address)
        : ws_(std::move(socket)),
          server_(std::move(server)),
          id_(id),
          address_(std::move(address)) {}

    void start(http::request<http::string_body> request) {
        // The WebSocket stream has timeouts of its own, set below; the deadline of the TCP stream
        // under it must be off, or the two would interfere.
        beast::get_lowest_layer(ws_).expires_never();
        websocket::stream_base::timeout timeout{};
        timeout.handshake_timeout = httpTimeout;
        timeout.idle_timeout = server_->options.idleConnection;
        // No pings are sent for the client, so one that stays silent for the idle timeout fails
        // the pending read, which leads to finish().
        timeout.keep_alive_pings = false;
        ws_.set_option(timeout);
        ws_.read_message_max(server_->hub.limits().messageBytes);
        ws_.async_accept(request, [self = shared_from_this()](beast::error_code ec) {
            // After a failed handshake the hub has never heard of this id, so there is nothing to
            // report as closed.
            if (ec || self->server_->stopping) return;
            self->server_->sessions[self->id_] = self;
            // Posted before the first read starts, so that the hub learns of the connection before
            // any message from it.
            self->server_->toGames(
                [self] { self->server_->hub.opened(self->id_, self->address_); });
            self->read();
        });
    }

    void send(std::string text) {
        if (closeSent_ || finished_) return;
        queue_.push_back(std::move(text));
        // The stream allows one write at a time. A longer queue means that one is under way, and
        // its handler goes on with the next message.
        if (queue_.size() == 1) write();
    }
    void closeAfterWrites(websocket::close_code code = websocket::close_code::policy_error,
                          std::string reason = {}) {
        // The first call decides the code and the reason. If messages are still queued, the write
        // handler calls shut() after the last of them.
        if (closing_) return;
        closing_ = true;
        closeCode_ = code;
        closeReason_ = std::move(reason);
        if (queue_.empty()) shut();
    }

  private:
    void read() {
        ws_.async_read(buffer_, [self = shared_from_this()](beast::error_code ec, std::size_t) {
            if (ec) return self->finish();
            // Past a stop, what arrives is not taken: its sender learns from the state it gets
            // on reconnecting whether the command was stored.
            if (self->server_->stopping) return;
            // The content of a binary message is dropped, and the hub receives the word "binary"
            // in its place.
            std::string text = self->ws_.got_text() ? beast::buffers_to_string(self->buffer_.data())
                                                    : std::string("binary");
            self->buffer_.consume(self->buffer_.size());
            // The work carries its own copy of the text, since the next read reuses buffer_, and
            // the time of arrival, so that waiting in the games queue does not shift it.
            self->server_->toGames([server = self->server_, id = self->id_, text = std::move(text),
                                    now = Clock::now()] {
                server->hub.received(id, text, now);
                server->scheduleFlush();
            });
            if (!self->closing_) self->read();
        });
    }
    void write() {
        ws_.text(true);
        // The buffer only points at the front string, which therefore stays in the queue until the
        // handler runs; adding to the back of a deque does not move it.
        ws_.async_write(asio::buffer(queue_.front()),
                        [self = shared_from_this()](beast::error_code ec, std::size_t) {
                            if (ec) return self->finish();
                            self->queue_.pop_front();
                            if (!self->queue_.empty())
                                self->write();
                            else if (self->closing_)
                                self->shut();
                        });
    }
    void shut() {
        if (closeSent_) return;
        closeSent_ = true;
        ws_.async_close(websocket::close_reason(closeCode_, closeReason_),
                        [self = shared_from_this()](beast::error_code) { self->finish(); });
    }
    void finish() {
        // When a connection breaks, a pending read and a pending write both fail and both come
        // here; the hub must hear of the end once.
        if (finished_) return;
        finished_ = true;
        server_->sessions.erase(id_);
        server_->toGames([server = server_, id = id_] { server->hub.closed(id); });
        if (server_->stopping && server_->sessions.empty() && server_->whenStopped)
            asio::post(server_->io, [server = server_] {
                // Tested again because the stop timer may have run the callback between the post
                // and this moment.
                if (server->whenStopped) std::exchange(server->whenStopped, nullptr)();
            });
    }

    websocket::stream<beast::tcp_stream> ws_;
    std::shared_ptr<WebServer::State> server_;
    ConnectionId id_;
    std::string address_;
    beast::flat_buffer buffer_;
    std::deque<std::string> queue_;
    bool closing_ = false;
    bool closeSent_ = false;
    bool finished_ = false;
    websocket::close_code closeCode_ = websocket::close_code::policy_error;
    std::string closeReason_;
};

void WebServer::State::send(ConnectionId connection, std::string text) {
    asio::post(io, [self = shared_from_this(), connection, text = std::move(text)]() mutable {
        // The lookup happens on the network loop, where the map is changed. A message for a
        // connection that has gone by then is dropped.
        if (const auto it = self->sessions.find(connection); it != self->sessions.end())
            if (const auto session = it->second.lock()) session->send(std::move(text));
    });
}

void WebServer::State::close(ConnectionId connection) {
    asio::post(io, [self = shared_from_this(), connection] {
        // Answers that the hub sent just before the close were posted earlier, so they are already
        // queued and go out first.
        if (const auto it = self->sessions.find(connection); it != self->sessions.end())
            if (const auto session = it->second.lock()) session->closeAfterWrites();
    });
}

// One HTTP connection, which handles its requests one after another: read, handle, respond, read
// again. An upgrade hands the socket to a SocketSession and ends this object.
class HttpSession : public std::enable_shared_from_this<HttpSession> {
  public:
    HttpSession(tcp::socket&& socket, std::shared_ptr<WebServer::State> server)
        : stream_(std::move(socket)), server_(std::move(server)) {}

    void read() {
        // A parser serves a single message, so each request gets a new one. buffer_ is kept, as it
        // may already hold the start of the next request.
        parser_.emplace();
        parser_->body_limit(requestLimit);
        parser_->header_limit(requestLimit);
        // The shorter of the two applies: 30 seconds with the default idle time of 120. It also
        // limits the wait for the next request on a kept connection, and the writing of the
        // answer, which sets no deadline of its own.
        stream_.expires_after(
            std::min<Clock::duration>(httpTimeout, server_->options.idleConnection));
        http::async_read(stream_, buffer_, *parser_,
                         [self = shared_from_this()](beast::error_code ec, std::size_t) {
                             if (ec) return self->shut();
                             self->handle(self->parser_->release());
                         });
    }

  private:
    std::string clientAddress(const http::request<http::string_body>& request) {
        beast::error_code ec;
        const tcp::endpoint remote = stream_.socket().remote_endpoint(ec);
        std::string address = ec ? std::string("unknown") : remote.address().to_string();
        const auto forwarded = request.find("X-Forwarded-For");
        // The header counts only if the operator enabled it and the direct peer is on this
        // machine, as the proxy is; otherwise the peer's own address stands.
        if (server_->options.trustForwardedFor && !ec && remote.address().is_loopback() &&
            forwarded != request.end()) {
            const std::string_view list = forwarded->value();
            // For "a, b" the part after the last comma is " b", and the loop below removes the
            // space. Without a comma the whole value is used.
            std::string_view last =
                list.substr(list.rfind(',') == std::string_view::npos ? 0 : list.rfind(',') + 1);
            while (!last.empty() && last.front() == ' ')
                last.remove_prefix(1);
            // Only an address: the text goes into the log and is the key of a limit.
            beast::error_code bad;
            const asio::ip::address given = asio::ip::make_address(std::string(last), bad);
            if (!bad) address = given.to_string();
        }
        return address;
    }

    void handle(http::request<http::string_body> request) {
        if (request.target() == "/healthz") return respond(health(request));
        if (request.target() == "/metrics" && server_->options.metrics) {
            http::response<http::string_body> response{http::status::ok, request.version()};
            response.set(http::field::content_type, "text/plain; version=0.0.4; charset=utf-8");
            response.set(http::field::cache_control, "no-store");
            response.keep_alive(request.keep_alive());
            response.body() = server_->options.metrics->render();
            response.prepare_payload();
            return respond(std::move(response));
        }
        if (websocket::is_upgrade(request)) {
            const std::string_view target = request.target();
            // The target includes any query, so "/ws?x=1" is refused too, as is an upgrade on any
            // other path.
            if (target != "/ws" || !originAllowed(request, server_->options.allowedOrigins)) {
                return respond(plainResponse(http::status::forbidden, "forbidden\n", request));
            }
            const ConnectionId id = server_->nextId++;
            std::make_shared<SocketSession>(stream_.release_socket(), server_, id,
                                            clientAddress(request))
                ->start(std::move(request));
            return;
        }
        respond(fileResponse(request, server_->options.webDir));
    }

    // 200 while the server takes games and its database answers; 503 otherwise, so that a
    // load balancer sends players elsewhere.
    http::message_generator health(const http::request<http::string_body>& request) {
        const Metrics* m = server_->options.metrics;
        if (server_->stopping)
            return plainResponse(http::status::service_unavailable, "stopping\n", request);
        // Without a Metrics object nothing is known here about the database, and the answer
        // depends on stopping alone.
        if (m && !m->databaseUp)
            return plainResponse(http::status::service_unavailable, "database unavailable\n",
                                 request);
        return plainResponse(http::status::ok, "ok\n", request);
    }

    void respond(http::message_generator response) {
        // Read now because the response is moved into the write below.
        const bool keepAlive = response.keep_alive();
        beast::async_write(
            stream_, std::move(response),
            [self = shared_from_this(), keepAlive](beast::error_code ec, std::size_t) {
                if (ec || !keepAlive) return self->shut();
                self->read();
            });
    }

    void shut() {
        beast::error_code ec;
        // Closes the sending side only, and an error does not matter. The socket itself closes
        // with the session, once no handler holds it.
        stream_.socket().shutdown(tcp::socket::shutdown_send, ec);
    }

    beast::tcp_stream stream_;
    std::shared_ptr<WebServer::State> server_;
    beast::flat_buffer buffer_;
    std::optional<http::request_parser<http::string_body>> parser_;
};

void WebServer::State::accept() {
    acceptor.async_accept([self = shared_from_this()](beast::error_code ec, tcp::socket socket) {
        // Closing the acceptor also ends the wait with an error; without this test the handler
        // would keep retrying on a closed acceptor.
        if (self->stopped || self->stopping) return;
        if (!ec) {
            // Each message is written whole: waiting to fill a segment only adds delay.
            beast::error_code ignored;
            socket.set_option(tcp::no_delay(true), ignored);
            std::make_shared<HttpSession>(std::move(socket), self)->read();
        } else {
            // Out of file descriptors, most likely: the pending connection stays queued, and
            // accepting again at once would spin. Try again after a pause.
            self->acceptTimer.expires_after(std::chrono::milliseconds(100));
            self->acceptTimer.async_wait([self](beast::error_code) {
                if (!self->stopped && !self->stopping) self->accept();
            });
            return;
        }
        self->accept();
    });
}

// Checks at a quarter of the idle time, kept between 1 and 30 seconds: for 60 seconds every 15,
// for 10 minutes every 30 instead of 150.
void WebServer::State::watchIdleGames() {
    // Often enough that a game leaves memory soon after its time is up.
    idleTimer.expires_after(std::clamp<Clock::duration>(
        hub.limits().idleGame / 4, std::chrono::seconds(1), std::chrono::seconds(30)));
    idleTimer.async_wait([self = shared_from_this()](beast::error_code ec) {
        if (ec || self->stopped) return;
        self->hub.dropIdleGames(Clock::now());
        self->watchIdleGames();
    });
}

void WebServer::State::removeFinishedGames() {
    // Zero also leaves the timer unset, so the removal never runs. Otherwise it runs once at the
    // start and then every hour.
    if (options.removeFinishedAfter.count() <= 0) return;
    hub.removeFinishedGames(options.removeFinishedAfter);
    removalTimer.expires_after(std::chrono::hours(1));
    removalTimer.async_wait([self = shared_from_this()](beast::error_code ec) {
        if (!ec && !self->stopped) self->removeFinishedGames();
    });
}

void WebServer::State::probeDatabase() {
    probeTimer.expires_after(std::chrono::seconds(5));
    probeTimer.async_wait([self = shared_from_this()](beast::error_code ec) {
        if (ec || self->stopped) return;
        self->hub.probeDatabase();
        self->hub.sweep();
        self->hub.flush();
        // Set again only after the work is done, so a slow database delays the next probe instead
        // of letting probes pile up.
        self->probeDatabase();
    });
}

// `last` is the total one second earlier: 120 then and 150 now give 30 commands per second.
// Without metrics the timer is not set again.
void WebServer::State::countRate(std::uint64_t last) {
    rateTimer.expires_after(std::chrono::seconds(1));
    rateTimer.async_wait([self = shared_from_this(), last](beast::error_code ec) {
        if (ec || self->stopped || !self->options.metrics) return;
        const std::uint64_t now = self->options.metrics->commandsAccepted.load();
        self->options.metrics->commandsPerSecond = static_cast<double>(now - last);
        self->countRate(now);
    });
}

// Runs on the network loop after the hub has settled, behind the answers it posted. Closing a
// session here cannot change the map during the loop, because finish() runs from a later handler.
void WebServer::State::closeAll() {
    if (sessions.empty()) {
        if (whenStopped) std::exchange(whenStopped, nullptr)();
        return;
    }
    for (const auto& [id, weak] : sessions)
        if (const auto session = weak.lock())
            session->closeAfterWrites(websocket::close_code::service_restart,
                                      "server stopping: reconnect");
}

// Call it on the network loop, which owns the fields it sets. The work then passes to the games
// loop until the hub has settled, and back to the network loop for closeAll().
void WebServer::stop(std::function<void()> done) {
    const std::shared_ptr<State> s = state_;
    s->stopping = true;
    s->whenStopped = std::move(done);
    beast::error_code ec;
    s->acceptor.close(ec);
    s->stopTimer.expires_after(s->options.stopGrace);
    // Limits the wait for slow clients; if the callback has already run, whenStopped is empty and
    // nothing happens.
    s->stopTimer.async_wait([s](beast::error_code e) {
        if (!e && s->whenStopped) std::exchange(s->whenStopped, nullptr)();
    });
    // What the hub has taken is stored and answered first; then the connections close after
    // those answers.
    s->toGames([s] { s->hub.whenSettled([s] { asio::post(s->io, [s] { s->closeAll(); }); }); });
}

WebServer::WebServer(asio::io_context& io, asio::io_context& games, Hub& hub, ServerOptions options)
    : state_(std::make_shared<State>(io, games, hub, std::move(options))) {
    // The address must be a numeric IP address; a host name makes make_address throw.
    const tcp::endpoint endpoint(asio::ip::make_address(state_->options.address),
                                 state_->options.port);
    state_->acceptor.open(endpoint.protocol());
    // Must come before bind: it lets a restarted server take the port while old connections on it
    // are still fading out.
    state_->acceptor.set_option(asio::socket_base::reuse_address(true));
    state_->acceptor.bind(endpoint);
    state_->acceptor.listen(asio::socket_base::max_listen_connections);
    // Set before the first accept, so that the hub has somewhere to send its answers when a client
    // arrives.
    hub.setOutbox(*state_);
    state_->accept();
    state_->toGames([s = state_] {
        s->watchIdleGames();
        s->removeFinishedGames();
        s->probeDatabase();
    });
    state_->countRate(0);
}

WebServer::~WebServer() {
    // Cancelling does not reach a timer handler that is already queued; such a handler sees this
    // flag and does not set its timer again.
    state_->stopped = true;
    beast::error_code ec;
    state_->acceptor.close(ec);
    // Each timer is cancelled on its own loop.
    asio::post(state_->games, [s = state_] {
        s->idleTimer.cancel();
        s->removalTimer.cancel();
        s->probeTimer.cancel();
    });
    state_->rateTimer.cancel();
    state_->stopTimer.cancel();
    state_->acceptTimer.cancel();
}

unsigned short WebServer::port() const {
    // Needs an open acceptor, so it throws once stop() has closed it.
    return state_->acceptor.local_endpoint().port();
}

}  // namespace volpara::server
