#pragma once

#include <QObject>
#include <QTimer>
#include <memory>
#include <string>

#include "platform/connection.h"

class QWebSocket;

namespace volpara {

// The network game's WebSocket on the desktop, through Qt WebSockets. Everything the socket
// reports reaches the listener from the event loop, one step later, so that no listener call
// runs inside open(), send() or close(), and nothing from a socket closed before arrives.
class QtConnection final : public QObject, public Connection {
  public:
    explicit QtConnection(QObject* parent = nullptr);
    ~QtConnection() override;

    void setListener(ConnectionListener* listener) override { listener_ = listener; }
    void open(const std::string& url) override;
    void send(const std::string& text) override;
    void close() override;
    void wakeAfter(int ms) override;

  private:
    // Drops the socket in use; its later signals go nowhere.
    void drop();
    void closed(unsigned generation);

    ConnectionListener* listener_ = nullptr;
    std::unique_ptr<QWebSocket, void (*)(QWebSocket*)> socket_;
    unsigned generation_ = 0;  // of the socket in use; a closed one's news is stale
    bool open_ = false;
    QTimer wake_;
};

}  // namespace volpara
