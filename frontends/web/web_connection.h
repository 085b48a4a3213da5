#pragma once

#include "platform/connection.h"

namespace volpara::web {

// The browser's WebSocket, held by the page; its events come back through the exported
// volpara_net_* calls, one at a time and never while a handler waits for a dialog.
class WebConnection final : public Connection {
  public:
    void setListener(ConnectionListener* listener) override { listener_ = listener; }
    void open(const std::string& url) override;
    void send(const std::string& text) override;
    void close() override;
    void wakeAfter(int ms) override;

    ConnectionListener* listener() const { return listener_; }

  private:
    ConnectionListener* listener_ = nullptr;
};

}  // namespace volpara::web
