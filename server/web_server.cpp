#include "server/web_server.h"

#include <algorithm>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/post.hpp>
#include <boost/asio/steady_timer.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>
#include <boost/beast/websocket.hpp>
#include <deque>
#include <map>

#include "server/http_files.h"

namespace volpara::server {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace http = beast::http;
namespace websocket = beast::websocket;
using tcp = asio::ip::tcp;

namespace {

constexpr std::size_t requestLimit = 16 * 1024;
constexpr auto httpTimeout = std::chrono::seconds(30);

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
    const std::size_t scheme = value.find("://");
    if (scheme == std::string::npos) return false;
    return value.substr(scheme + 3) == lower(request[http::field::host]);
}

}  // namespace

class SocketSession;

struct WebServer::State : Outbox, std::enable_shared_from_this<WebServer::State> {
    State(asio::io_context& io, Hub& hub, ServerOptions options)
        : io(io), hub(hub), options(std::move(options)), acceptor(io), idleTimer(io) {}

    void send(ConnectionId connection, std::string text) override;
    void close(ConnectionId connection) override;

    // After the messages that have arrived: one batch, one commit, then the answers.
    void scheduleFlush() {
        if (flushScheduled) return;
        flushScheduled = true;
        asio::post(io, [self = shared_from_this()] {
            self->flushScheduled = false;
            self->hub.flush();
        });
    }
    void accept();
    void watchIdleGames();

    asio::io_context& io;
    Hub& hub;
    ServerOptions options;
    tcp::acceptor acceptor;
    asio::steady_timer idleTimer;
    std::map<ConnectionId, std::weak_ptr<SocketSession>> sessions;
    ConnectionId nextId = 1;
    bool flushScheduled = false;
    bool stopped = false;
};

class SocketSession : public std::enable_shared_from_this<SocketSession> {
  public:
    SocketSession(tcp::socket&& socket, std::shared_ptr<WebServer::State> server, ConnectionId id,
                  std::string address)
        : ws_(std::move(socket)),
          server_(std::move(server)),
          id_(id),
          address_(std::move(address)) {}

    void start(http::request<http::string_body> request) {
        beast::get_lowest_layer(ws_).expires_never();
        websocket::stream_base::timeout timeout{};
        timeout.handshake_timeout = httpTimeout;
        timeout.idle_timeout = server_->options.idleConnection;
        timeout.keep_alive_pings = false;
        ws_.set_option(timeout);
        ws_.read_message_max(server_->hub.limits().messageBytes);
        ws_.async_accept(request, [self = shared_from_this()](beast::error_code ec) {
            if (ec) return;
            self->server_->sessions[self->id_] = self;
            self->server_->hub.opened(self->id_, self->address_);
            self->read();
        });
    }

    void send(std::string text) {
        queue_.push_back(std::move(text));
        if (queue_.size() == 1) write();
    }
    void closeAfterWrites() {
        closing_ = true;
        if (queue_.empty()) shut();
    }

  private:
    void read() {
        ws_.async_read(buffer_, [self = shared_from_this()](beast::error_code ec, std::size_t) {
            if (ec) return self->finish();
            std::string text = beast::buffers_to_string(self->buffer_.data());
            self->buffer_.consume(self->buffer_.size());
            Hub& hub = self->server_->hub;
            if (!self->ws_.got_text())
                hub.received(self->id_, "binary", Clock::now());
            else
                hub.received(self->id_, text, Clock::now());
            self->server_->scheduleFlush();
            if (!self->closing_) self->read();
        });
    }
    void write() {
        ws_.text(true);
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
        ws_.async_close(websocket::close_code::policy_error,
                        [self = shared_from_this()](beast::error_code) { self->finish(); });
    }
    void finish() {
        if (finished_) return;
        finished_ = true;
        server_->sessions.erase(id_);
        server_->hub.closed(id_);
    }

    websocket::stream<beast::tcp_stream> ws_;
    std::shared_ptr<WebServer::State> server_;
    ConnectionId id_;
    std::string address_;
    beast::flat_buffer buffer_;
    std::deque<std::string> queue_;
    bool closing_ = false;
    bool finished_ = false;
};

void WebServer::State::send(ConnectionId connection, std::string text) {
    if (const auto it = sessions.find(connection); it != sessions.end())
        if (const auto session = it->second.lock()) session->send(std::move(text));
}

void WebServer::State::close(ConnectionId connection) {
    if (const auto it = sessions.find(connection); it != sessions.end())
        if (const auto session = it->second.lock()) session->closeAfterWrites();
}

class HttpSession : public std::enable_shared_from_this<HttpSession> {
  public:
    HttpSession(tcp::socket&& socket, std::shared_ptr<WebServer::State> server)
        : stream_(std::move(socket)), server_(std::move(server)) {}

    void read() {
        parser_.emplace();
        parser_->body_limit(requestLimit);
        parser_->header_limit(requestLimit);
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
        if (server_->options.trustForwardedFor && !ec && remote.address().is_loopback() &&
            forwarded != request.end()) {
            const std::string_view list = forwarded->value();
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
        if (websocket::is_upgrade(request)) {
            const std::string_view target = request.target();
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

    void respond(http::message_generator response) {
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
        stream_.socket().shutdown(tcp::socket::shutdown_send, ec);
    }

    beast::tcp_stream stream_;
    std::shared_ptr<WebServer::State> server_;
    beast::flat_buffer buffer_;
    std::optional<http::request_parser<http::string_body>> parser_;
};

void WebServer::State::accept() {
    acceptor.async_accept([self = shared_from_this()](beast::error_code ec, tcp::socket socket) {
        if (self->stopped) return;
        if (!ec) std::make_shared<HttpSession>(std::move(socket), self)->read();
        self->accept();
    });
}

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

WebServer::WebServer(asio::io_context& io, Hub& hub, ServerOptions options)
    : state_(std::make_shared<State>(io, hub, std::move(options))) {
    const tcp::endpoint endpoint(asio::ip::make_address(state_->options.address),
                                 state_->options.port);
    state_->acceptor.open(endpoint.protocol());
    state_->acceptor.set_option(asio::socket_base::reuse_address(true));
    state_->acceptor.bind(endpoint);
    state_->acceptor.listen(asio::socket_base::max_listen_connections);
    hub.setOutbox(*state_);
    state_->accept();
    state_->watchIdleGames();
}

WebServer::~WebServer() {
    state_->stopped = true;
    beast::error_code ec;
    state_->acceptor.close(ec);
    state_->idleTimer.cancel();
}

unsigned short WebServer::port() const {
    return state_->acceptor.local_endpoint().port();
}

}  // namespace volpara::server
