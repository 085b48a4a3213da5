#pragma once

#include <QTimer>
#include <functional>

#include "platform/timer.h"

namespace volpara {

// The animation timer (object name Timer1): every timerIntervalMs, calling `onTick` from the event
// loop, also while a modal box is open. With the caller as its source it only keeps its enabled
// state, and whoever owns it ticks instead (the tests, which would otherwise wait seconds for every
// animation).
class QtTimer final : public Timer {
  public:
    enum class Source { Clock, Caller };

    explicit QtTimer(std::function<void()> onTick, Source source = Source::Clock)
        : source_(source) {
        timer_.setInterval(timerIntervalMs);
        timer_.setObjectName(QStringLiteral("Timer1"));
        QObject::connect(&timer_, &QTimer::timeout, [this, onTick = std::move(onTick)] {
            if (timer_.isActive() && onTick) onTick();
        });
    }
    void setEnabled(bool enabled) override {
        enabled_ = enabled;
        if (source_ == Source::Caller) return;
        if (enabled && !timer_.isActive()) timer_.start();
        if (!enabled) timer_.stop();
    }
    bool enabled() const override { return enabled_; }

  private:
    Source source_;
    bool enabled_ = false;
    QTimer timer_;
};

}  // namespace volpara
