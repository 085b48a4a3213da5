#pragma once

namespace volpara {

// The animation timer's interval: one row of an animation per tick.
inline constexpr int timerIntervalMs = 100;

// The animation timer; its owner calls the main window's animationTick every timerIntervalMs.
class Timer {
  public:
    virtual ~Timer() = default;
    virtual void setEnabled(bool enabled) = 0;
    virtual bool enabled() const = 0;
};

}  // namespace volpara
