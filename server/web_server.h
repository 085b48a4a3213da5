#pragma once

#include <boost/asio/io_context.hpp>
#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "server/hub.h"
#include "server/metrics.h"

namespace volpara::server {

struct ServerOptions {
    std::string address = "127.0.0.1";
    unsigned short port = 8080;
    std::string webDir;  // the browser version's static folder; empty: none
    // Origins besides the server's own whose pages may open the WebSocket ("https://host").
    std::vector<std::string> allowedOrigins;
    // Behind a reverse proxy on this machine: the client's address is the last of
    // X-Forwarded-For, for the limit of new games per address.
    bool trustForwardedFor = false;
    std::chrono::seconds idleConnection{120};
    // Finished games older than this leave the database; zero: they stay.
    std::chrono::seconds removeFinishedAfter{0};
    // How long a stop waits for the clients to take their last messages.
    std::chrono::seconds stopGrace{10};
    Metrics* metrics = nullptr;  // served at /metrics when set
};

// HTTP and WebSocket on one address: the static folder, GET /api/server, the game's WebSocket
// at /ws and the operator's /healthz and /metrics. The network runs on one event loop; the hub,
// with its game cores and its database, on another (its own thread), so that neither a slow
// database nor a long month holds up the sockets. Both may be the same loop.
class WebServer {
  public:
    // Binds and listens; throws boost::system::system_error when it cannot.
    WebServer(boost::asio::io_context& network, boost::asio::io_context& games, Hub& hub,
              ServerOptions options);
    WebServer(boost::asio::io_context& io, Hub& hub, ServerOptions options)
        : WebServer(io, io, hub, std::move(options)) {}
    ~WebServer();
    // The port it listens on (the one the system chose for port 0).
    unsigned short port() const;

    // Stops taking connections and messages, stores what the hub holds, then closes every
    // connection with close code 1012 ("service restart") so that its client reconnects,
    // to another server process if there is one. `done` runs on the network loop once all are
    // closed, or after ServerOptions::stopGrace.
    void stop(std::function<void()> done);

    // The acceptor, the sessions and the timers, kept alive by whatever still runs on the loop.
    struct State;

  private:
    std::shared_ptr<State> state_;
};

}  // namespace volpara::server
