#pragma once

#include <boost/asio/io_context.hpp>
#include <memory>
#include <string>
#include <vector>

#include "server/hub.h"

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
};

// HTTP and WebSocket on one address: the static folder, GET /api/server and the game's
// WebSocket at /ws, all on the caller's event loop, which runs on one thread.
class WebServer {
  public:
    // Binds and listens; throws boost::system::system_error when it cannot.
    WebServer(boost::asio::io_context& io, Hub& hub, ServerOptions options);
    ~WebServer();
    // The port it listens on (the one the system chose for port 0).
    unsigned short port() const;

    // The acceptor, the sessions and the timers, kept alive by whatever still runs on the loop.
    struct State;

  private:
    std::shared_ptr<State> state_;
};

}  // namespace volpara::server
