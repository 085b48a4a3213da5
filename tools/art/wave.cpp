/*
 * Builds a complete wave file in memory by appending text tags and little-endian numbers to one
 * vector, so the order of the calls is the layout of the file.
 */
#include "wave.h"

#include <algorithm>
#include <cmath>

namespace art {
namespace {

void put(std::vector<std::uint8_t>& out, std::uint32_t v, int bytes) {
    for (int i = 0; i < bytes; ++i)
        out.push_back(std::uint8_t(v >> (8 * i)));
}

void tag(std::vector<std::uint8_t>& out, const char* t) {
    for (int i = 0; i < 4; ++i)
        out.push_back(std::uint8_t(t[i]));
}

}  // namespace

std::vector<std::uint8_t> encodeWave(const std::vector<double>& samples) {
    std::uint32_t dataBytes = std::uint32_t(samples.size() * 2);
    std::vector<std::uint8_t> out;
    tag(out, "RIFF");
    // Counts the bytes after this field: 4 for WAVE, 24 for the format chunk and 8 for the data
    // header make 36.
    put(out, 36 + dataBytes, 4);
    tag(out, "WAVE");
    tag(out, "fmt ");
    put(out, 16, 4);
    put(out, 1, 2);  // PCM
    put(out, 1, 2);  // mono
    put(out, kSampleRate, 4);
    put(out, kSampleRate * 2, 4);
    put(out, 2, 2);
    put(out, 16, 2);
    tag(out, "data");
    put(out, dataBytes, 4);
    for (double s : samples) {
        double v = std::clamp(s, -1.0, 1.0) * 32767.0;
        // Rounds halves away from zero, alike for both signs.
        auto q = std::int16_t(v < 0 ? -std::floor(-v + 0.5) : std::floor(v + 0.5));
        put(out, std::uint16_t(q), 2);
    }
    return out;
}

}  // namespace art
