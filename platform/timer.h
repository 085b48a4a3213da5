#pragma once

namespace volpara {

// The 100 ms animation timer; its owner calls the main window's animationTick on every tick.
class Timer {
  public:
    virtual ~Timer() = default;
    virtual void setEnabled(bool enabled) = 0;
    virtual bool enabled() const = 0;
};

}  // namespace volpara
