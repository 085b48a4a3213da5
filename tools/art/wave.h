// 16-bit mono PCM wave files.
#pragma once

#include <cstdint>
#include <vector>

namespace art {

constexpr int kSampleRate = 22050;

// Samples in -1..1 are clipped and scaled to 16 bits.
std::vector<std::uint8_t> encodeWave(const std::vector<double>& samples);

}  // namespace art
