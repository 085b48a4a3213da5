/*
 * Holds one LISTEN connection on a Boost.Asio loop. connect() opens it and arms wait(); the
 * handler calls read(), which passes news to `heard` and arms wait() again. A failure to connect
 * or read goes through later(), which drops the connection and calls connect() a second
 * afterwards. Pending handlers share ownership of the State, so it can outlive its PostgresNews,
 * and `stopped` then keeps them idle.
 */
#include "server/postgres_news.h"

#include <libpq-fe.h>
#include <unistd.h>

#include <boost/asio/posix/stream_descriptor.hpp>
#include <boost/asio/steady_timer.hpp>
#include <optional>

namespace volpara::server {

namespace asio = boost::asio;

struct PostgresNews::State : std::enable_shared_from_this<PostgresNews::State> {
    State(asio::io_context& io, std::string url, std::string origin,
          std::function<void(const News&)> heard, std::function<void()> reconnected)
        : io(io),
          url(std::move(url)),
          origin(std::move(origin)),
          heard(std::move(heard)),
          reconnected(std::move(reconnected)),
          retry(io) {}
    ~State() { disconnect(); }

    void connect() {
        if (stopped) return;
        const bool first = !tried;
        tried = true;
        conn = connectPostgres(url);
        PGresult* r =
            PQstatus(conn) == CONNECTION_OK
                ? PQexec(conn, (std::string("LISTEN ") + PostgresStore::newsChannel).c_str())
                : nullptr;
        const bool listening = r && PQresultStatus(r) == PGRES_COMMAND_OK;
        PQclear(r);
        // PQfinish closes libpq's own socket and Asio closes the descriptor it is given, so Asio
        // gets a duplicate and neither closes the other's.
        const int fd = listening ? dup(PQsocket(conn)) : -1;
        if (fd < 0) return later();
        socket.emplace(io, fd);
        // `tried` marks the first attempt, not the first success: if that attempt fails, the later
        // success is reported too.
        if (!first) reconnected();
        wait();
    }
    void later() {
        disconnect();
        retry.expires_after(std::chrono::seconds(1));
        retry.async_wait([self = shared_from_this()](const boost::system::error_code& ec) {
            if (!ec) self->connect();
        });
    }
    void wait() {
        socket->async_wait(asio::posix::descriptor_base::wait_read,
                           [self = shared_from_this()](const boost::system::error_code& ec) {
                               if (ec || self->stopped) return;
                               self->read();
                           });
    }
    void read() {
        if (PQconsumeInput(conn) != 1) return later();
        while (PGnotify* n = PQnotifies(conn)) {
            const std::optional<News> news = parseNews(n->extra ? n->extra : "");
            // parseNews() has copied its strings by now, so the notification can go before the
            // news is used.
            PQfreemem(n);
            if (news && news->origin != origin) heard(*news);
        }
        wait();
    }
    void disconnect() {
        if (socket) {
            boost::system::error_code ec;
            socket->close(ec);
            socket.reset();
        }
        // Null is fine here, so this can run again after later() or ~PostgresNews() already did.
        PQfinish(conn);
        conn = nullptr;
    }

    asio::io_context& io;
    std::string url, origin;
    std::function<void(const News&)> heard;
    std::function<void()> reconnected;
    asio::steady_timer retry;
    std::optional<asio::posix::stream_descriptor> socket;
    PGconn* conn = nullptr;
    bool tried = false;
    bool stopped = false;
};

PostgresNews::PostgresNews(asio::io_context& io, std::string url, std::string origin,
                           std::function<void(const News&)> heard,
                           std::function<void()> reconnected)
    : state_(std::make_shared<State>(io, std::move(url), std::move(origin), std::move(heard),
                                     std::move(reconnected))) {
    state_->connect();
}

PostgresNews::~PostgresNews() {
    // Cancelling cannot recall a handler already queued with success; that one stops at this flag.
    state_->stopped = true;
    state_->retry.cancel();
    state_->disconnect();
}

}  // namespace volpara::server
