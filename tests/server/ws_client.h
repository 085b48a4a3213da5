#pragma once

#include <boost/asio/connect.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/websocket.hpp>
#include <boost/json.hpp>
#include <chrono>
#include <string>

namespace volpara::server::test {

namespace json = boost::json;

// A blocking WebSocket client for tests; every read gives up after a few seconds, so a server
// that stays silent fails the test instead of hanging it (asio's blocking reads ignore a
// socket's receive timeout, hence the read on the loop).
class WsClient {
  public:
    explicit WsClient(unsigned short port, const std::string& origin = {}) : ws_(io_) {
        namespace asio = boost::asio;
        asio::ip::tcp::endpoint endpoint(asio::ip::make_address("127.0.0.1"), port);
        ws_.next_layer().connect(endpoint);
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
        const boost::system::error_code ec = read(buffer);
        if (ec) throw boost::system::system_error(ec);
        return json::parse(boost::beast::buffers_to_string(buffer.data())).as_object();
    }
    // The next message into `buffer`; timed_out when nothing came within `wait`.
    boost::system::error_code read(boost::beast::flat_buffer& buffer,
                                   std::chrono::seconds wait = std::chrono::seconds(10)) {
        boost::system::error_code result = boost::asio::error::timed_out;
        bool done = false;
        ws_.async_read(buffer, [&](boost::system::error_code ec, std::size_t) {
            done = true;
            result = ec;
        });
        io_.restart();
        io_.run_for(wait);
        if (!done) {
            // The stream is unusable after a cancelled read; so is a test that waited this long.
            boost::system::error_code ignored;
            ws_.next_layer().cancel(ignored);
            io_.restart();
            io_.run();
            result = boost::asio::error::timed_out;
        }
        return result;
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
