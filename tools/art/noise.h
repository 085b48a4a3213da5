// Fixed-seed randomness and value noise: only integer hashing and basic arithmetic, so every
// machine computes the same pixels and samples.
#pragma once

#include <cstdint>

namespace art {

// A draw depends only on the seed and on how many draws came before it, so adding, removing or
// reordering calls changes the values that follow.
class Rng {
  public:
    explicit Rng(std::uint64_t seed) : state_(seed) {}
    std::uint64_t next() {
        std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    // Dropping 11 of the 64 bits leaves 53, as many as a double holds exactly, so the result
    // cannot round up to 1.
    double uniform() { return double(next() >> 11) * (1.0 / 9007199254740992.0); }  // [0,1)
    int below(int n) { return int(next() % std::uint64_t(n)); }

  private:
    std::uint64_t state_;
};

inline double hash2(int x, int y, std::uint32_t seed) {
    std::uint64_t h = std::uint64_t(std::uint32_t(x)) * 0x8DA6B343u ^
                      std::uint64_t(std::uint32_t(y)) * 0xD8163841u ^
                      std::uint64_t(seed) * 0xCB1AB31Fu;
    h ^= h >> 29;
    h *= 0xBF58476D1CE4E5B9ull;
    h ^= h >> 32;
    return double(h & 0xFFFFFF) / double(0x1000000);
}

// The cast truncates towards zero, so -1.25 first gives -1, which is above v and becomes -2. The
// value must fit in 64 bits.
inline double floorInt(double v) {
    double t = double(std::int64_t(v));
    return t > v ? t - 1.0 : t;
}

// Smoothly interpolated lattice noise in [0,1).
inline double valueNoise(double x, double y, std::uint32_t seed) {
    double fx = floorInt(x), fy = floorInt(y);
    int ix = int(fx), iy = int(fy);
    double tx = x - fx, ty = y - fy;
    // This curve runs from 0 to 1 with zero slope at both ends, so neighbouring cells join without
    // a crease.
    tx = tx * tx * (3 - 2 * tx);
    ty = ty * ty * (3 - 2 * ty);
    double a = hash2(ix, iy, seed), b = hash2(ix + 1, iy, seed);
    double c = hash2(ix, iy + 1, seed), d = hash2(ix + 1, iy + 1, seed);
    double top = a + (b - a) * tx, bottom = c + (d - c) * tx;
    return top + (bottom - top) * ty;
}

// Fractal sum, normalised to [0,1).
inline double fbm(double x, double y, int octaves, std::uint32_t seed) {
    double sum = 0, amp = 1, norm = 0;
    for (int o = 0; o < octaves; ++o) {
        // A separate seed per octave keeps the layers from repeating one pattern.
        sum += amp * valueNoise(x, y, seed + 101u * o);
        norm += amp;
        amp *= 0.5;
        x *= 2.03;
        y *= 2.03;
    }
    return sum / norm;
}

}  // namespace art
