/*
 * Turns bytes into Base64 text and back, three bytes to four letters. Both directions rest on one
 * alphabet: the encoder indexes it, and the decoder looks letters up in its inverse, built at
 * compile time.
 */
#include "setup/base64.h"

#include <array>
#include <cstdint>

namespace volpara {

namespace {

constexpr std::string_view alphabet =
    "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

constexpr std::array<int, 256> decodingTable() {
    std::array<int, 256> table{};
    // -1 marks a byte outside the alphabet; 0 cannot, being the value of 'A'.
    table.fill(-1);
    for (std::size_t i = 0; i < alphabet.size(); ++i)
        table[static_cast<unsigned char>(alphabet[i])] = static_cast<int>(i);
    return table;
}
constexpr std::array<int, 256> decoding = decodingTable();

}  // namespace

std::string base64Encode(std::string_view bytes) {
    std::string out;
    out.reserve((bytes.size() + 2) / 3 * 4);
    for (std::size_t i = 0; i < bytes.size(); i += 3) {
        const std::size_t n = std::min<std::size_t>(3, bytes.size() - i);
        std::uint32_t group = 0;
        for (std::size_t j = 0; j < 3; ++j)
            group = (group << 8) | (j < n ? static_cast<unsigned char>(bytes[i + j]) : 0u);
        // n bytes fill n + 1 letters and '=' fills the rest: the single byte 'M' (0x4D) becomes
        // group 0x4D0000, sextets 19 and 16, so "TQ==".
        for (std::size_t j = 0; j < 4; ++j)
            out += j <= n ? alphabet[(group >> (18 - 6 * j)) & 63] : '=';
    }
    return out;
}

std::optional<std::string> base64Decode(std::string_view text) {
    if (text.size() % 4 != 0) return std::nullopt;
    std::string out;
    out.reserve(text.size() / 4 * 3);
    for (std::size_t i = 0; i < text.size(); i += 4) {
        const bool last = i + 4 == text.size();
        std::size_t padding = 0;
        std::uint32_t group = 0;
        for (std::size_t j = 0; j < 4; ++j) {
            const char c = text[i + j];
            // Anywhere but in the last two places of the final group, '=' falls through to the
            // table, whose -1 rejects it.
            if (c == '=' && last && j >= 2) {
                ++padding;
                group <<= 6;
                continue;
            }
            const int value = decoding[static_cast<unsigned char>(c)];
            // The padding test refuses a letter after '=', as in "TQ=A".
            if (value < 0 || padding > 0) return std::nullopt;
            group = (group << 6) | static_cast<std::uint32_t>(value);
        }
        for (std::size_t j = 0; j < 3 - padding; ++j)
            out += static_cast<char>((group >> (16 - 8 * j)) & 0xff);
    }
    return out;
}

}  // namespace volpara
