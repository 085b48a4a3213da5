#pragma once

#include <sys/socket.h>
#include <sys/time.h>

#include <boost/asio/connect.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/websocket.hpp>
#include <boost/json.hpp>
#include <string>

namespace volpara::server::test {

namespace json = boost::json;

// A blocking WebSocket client for tests; every read gives up after a few seconds, so a server
// that stays silent fails the test instead of hanging it.
class WsClient {
  public:
    explicit WsClient(unsigned short port, const std::string& origin = {}) : ws_(io_) {
        namespace asio = boost::asio;
        asio::ip::tcp::endpoint endpoint(asio::ip::make_address("127.0.0.1"), port);
        ws_.next_layer().connect(endpoint);
        timeval timeout{10, 0};
        setsockopt(ws_.next_layer().native_handle(), SOL_SOCKET, SO_RCVTIMEO, &timeout,
                   sizeof timeout);
        ws_.set_option(boost::beast::websocket::stream_base::decorator(
            [origin](boost::beast::websocket::request_type& request) {
                if (!origin.empty()) request.set(boost::beast::http::field::origin, origin);
            }));
        ws_.handshake("127.0.0.1:" + std::to_string(port), "/ws");
    }

    void sendText(const std::string& text) {
        ws_.text(true);
        ws_.write(boost::asio::buffer(text));
    }
    void send(const json::object& message) { sendText(json::serialize(message)); }
    // The next message; throws when the connection closed or nothing came in time.
    json::object receive() {
        boost::beast::flat_buffer buffer;
        ws_.read(buffer);
        return json::parse(boost::beast::buffers_to_string(buffer.data())).as_object();
    }
    // The next message that is not of `skip` type (another seat's news while waiting).
    json::object receiveSkipping(std::string_view skip) {
        for (;;) {
            json::object m = receive();
            if (m.at("type").as_string() != skip) return m;
        }
    }
    boost::beast::websocket::stream<boost::asio::ip::tcp::socket>& stream() { return ws_; }

  private:
    boost::asio::io_context io_;
    boost::beast::websocket::stream<boost::asio::ip::tcp::socket> ws_;
};

}  // namespace volpara::server::test
