#pragma once

// One seat's device in the server benchmarks: a WebSocket to volpara-server that reads without
// end, hands each message on, and writes in order, all on the caller's event loop.

#include <boost/asio.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/websocket.hpp>
#include <boost/json.hpp>
#include <deque>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>

namespace volpara::bench {

class WebSocketSeat : public std::enable_shared_from_this<WebSocketSeat> {
  public:
    using tcp = boost::asio::ip::tcp;

    // `local`: the address it connects from (the loopback has many); unspecified: any.
    explicit WebSocketSeat(boost::asio::io_context& io, boost::asio::ip::address local = {})
        : ws_(io), local_(local) {}

    // Every message the server sends.
    std::function<void(const boost::json::object&)> heard;

    // Connects, trying again every 50 ms while the server's queue of connections is full, and
    // runs `then` once the WebSocket is open.
    void open(const tcp::endpoint& at, std::function<void()> then) {
        tcp::socket& socket = boost::beast::get_lowest_layer(ws_).socket();
        socket.open(at.protocol());
        if (!local_.is_unspecified()) socket.bind({local_, 0});
        boost::beast::get_lowest_layer(ws_).async_connect(
            at, [self = shared_from_this(), at, then](boost::beast::error_code ec) {
                if (ec) return self->retry(at, then);
                boost::beast::get_lowest_layer(self->ws_).socket().set_option(tcp::no_delay(true));
                const std::string host = at.address().to_string() + ":" + std::to_string(at.port());
                self->ws_.async_handshake(host, "/ws", [self, then](boost::beast::error_code e) {
                    if (e) throw std::runtime_error("handshake: " + e.message());
                    self->read();
                    then();
                });
            });
    }

    void send(std::string text) {
        queue_.push_back(std::move(text));
        if (queue_.size() == 1) write();
    }

  private:
    void retry(const tcp::endpoint& at, std::function<void()> then) {
        boost::beast::get_lowest_layer(ws_).close();
        auto timer = std::make_shared<boost::asio::steady_timer>(ws_.get_executor(),
                                                                 std::chrono::milliseconds(50));
        timer->async_wait([self = shared_from_this(), timer, at, then](boost::beast::error_code) {
            self->open(at, then);
        });
    }
    void read() {
        ws_.async_read(
            buffer_, [self = shared_from_this()](boost::beast::error_code ec, std::size_t) {
                if (ec) return;
                const boost::json::value v =
                    boost::json::parse(boost::beast::buffers_to_string(self->buffer_.data()));
                self->buffer_.consume(self->buffer_.size());
                self->heard(v.as_object());
                self->read();
            });
    }
    void write() {
        ws_.text(true);
        ws_.async_write(boost::asio::buffer(queue_.front()),
                        [self = shared_from_this()](boost::beast::error_code ec, std::size_t) {
                            if (ec) return;
                            self->queue_.pop_front();
                            if (!self->queue_.empty()) self->write();
                        });
    }

    boost::beast::websocket::stream<boost::beast::tcp_stream> ws_;
    boost::asio::ip::address local_;
    boost::beast::flat_buffer buffer_;
    std::deque<std::string> queue_;
};

}  // namespace volpara::bench
