#pragma once

#include <cstdint>

namespace volpara {

// The game's one generator: a 64-bit linear congruential generator, so that a seed replays a
// whole game (scenario tests and bug reports depend on it).
class Random {
  public:
    static constexpr std::uint64_t multiplier = (std::uint64_t{346} << 32) + 20021;

    // Seeds the lower 32 bits. One step is taken and thrown away: the first value after seeding
    // would otherwise share its parity across some 214,000 consecutive seeds, so clock seeds
    // would hand out only even- or only odd-numbered firms for days.
    void seed(std::uint32_t value);

    // Uniform 0..n-1; 0 for n <= 0 (a value is drawn all the same).
    int operator()(int n);

    std::uint64_t rawState() const { return state_; }
    void setRawState(std::uint64_t s) { state_ = s; }

  private:
    std::uint32_t next();
    std::uint64_t state_ = 0;
};

}  // namespace volpara
