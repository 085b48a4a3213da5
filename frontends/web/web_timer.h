#pragma once

#include "platform/timer.h"

namespace volpara::web {

// The animation timer as an interval of the page, which calls volpara_timer.
class WebTimer final : public Timer {
  public:
    void setEnabled(bool enabled) override;
    bool enabled() const override { return enabled_; }

  private:
    bool enabled_ = false;
};

}  // namespace volpara::web
