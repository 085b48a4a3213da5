#pragma once

#include <QTimer>
#include <functional>

#include "platform/timer.h"

namespace volpara {

// Timer1: 100 ms, calling `onTick` from the event loop, also while a modal box is open.
class QtTimer final : public Timer {
  public:
    explicit QtTimer(std::function<void()> onTick) {
        timer_.setInterval(100);
        timer_.setObjectName(QStringLiteral("Timer1"));
        QObject::connect(&timer_, &QTimer::timeout, [this, onTick = std::move(onTick)] {
            if (timer_.isActive() && onTick) onTick();
        });
    }
    void setEnabled(bool enabled) override {
        if (enabled && !timer_.isActive()) timer_.start();
        if (!enabled) timer_.stop();
    }
    bool enabled() const override { return timer_.isActive(); }

  private:
    QTimer timer_;
};

}  // namespace volpara
