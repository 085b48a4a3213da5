#include "state/random.h"

namespace volpara {

std::uint32_t Random::next() {
    state_ = state_ * multiplier + 1;
    return static_cast<std::uint32_t>(state_ >> 32) & 0x7fffffffu;
}

void Random::seed(std::uint32_t value) {
    state_ = value;
    next();
}

int Random::operator()(int n) {
    // Every call draws, so the sequence of draws never depends on the value of n.
    const std::uint32_t value = next();
    if (n <= 0) return 0;
    return static_cast<int>(value % static_cast<std::uint32_t>(n));
}

}  // namespace volpara
