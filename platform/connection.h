#pragma once

#include <string>

namespace volpara {

// What a connection tells its owner. Every call comes from the owner's own thread (the
// browser's event loop, Qt's), never from inside open(), send() or close().
class ConnectionListener {
  public:
    virtual ~ConnectionListener() = default;
    // The connection is open; send() now reaches the other end.
    virtual void connectionOpened() = 0;
    // One text message from the other end, whole.
    virtual void connectionMessage(const std::string& text) = 0;
    // The connection closed or could not be opened; nothing more arrives from it. Also told
    // after the owner's own close(), unless the owner opened the next one before it was told:
    // nothing of an earlier connection arrives after open().
    virtual void connectionClosed() = 0;
    // The pause asked for with wakeAfter() has passed.
    virtual void connectionWake() = 0;
};

// One WebSocket to the game's server, text messages only (the browser's WebSocket, Qt
// WebSockets, a fake in the tests). At most one is open at a time; open() after a close opens
// a new one.
class Connection {
  public:
    virtual ~Connection() = default;
    virtual void setListener(ConnectionListener* listener) = 0;
    // Starts to connect to `url` (ws:// or wss://); connectionOpened or connectionClosed follows.
    virtual void open(const std::string& url) = 0;
    // Sends one text message; dropped when the connection is not open.
    virtual void send(const std::string& text) = 0;
    // Closes the connection; connectionClosed follows.
    virtual void close() = 0;
    // One connectionWake after `ms` milliseconds, replacing the one asked for before; a
    // negative `ms` cancels it. The pauses between attempts and the pings need it.
    virtual void wakeAfter(int ms) = 0;
};

}  // namespace volpara
