/*
 * Converts text between UTF-8 and Windows-1252 by way of single code points. One direction decodes
 * a UTF-8 character and looks for its byte; the other maps a byte to its code point and encodes
 * that. Both use the same table for 0x80..0x9F, read forwards by index and backwards by search, so
 * the two directions cannot disagree.
 */
#include "setup/cp1252.h"

#include <array>

namespace volpara {
namespace {

// Bytes 0x80..0x9F; the unassigned ones keep their own code point.
constexpr std::array<char32_t, 32> highControls = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,  // 80..87
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,  // 88..8F
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,  // 90..97
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,  // 98..9F
};
static_assert(highControls.size() == 0xA0 - 0x80);

// Code points U+0080..U+009F are not passed through but searched for like the rest: U+0081 is in
// the table and gives 0x81, while U+0085 is not and gives '?'.
char toCp1252(char32_t c) {
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF)) return static_cast<char>(c);
    for (std::size_t i = 0; i < highControls.size(); ++i) {
        if (highControls[i] == c) return static_cast<char>(0x80 + i);
    }
    return '?';
}

}  // namespace

// `pos` must lie inside `s`, since the lead byte is read without a check.
char32_t decodeUtf8(std::string_view s, std::size_t& pos) {
    constexpr char32_t invalid = 0xFFFD;
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(s[i]); };
    const unsigned char lead = byte(pos);
    int length = 0;
    char32_t c = 0;
    // The smallest code point that needs this length. It exposes overlong forms: C0 AF carries
    // 0x2F, below the 0x80 a two-byte form must reach.
    char32_t minimum = 0;
    if (lead < 0x80) {
        ++pos;
        return lead;
    } else if ((lead & 0xE0) == 0xC0) {
        length = 2;
        c = lead & 0x1F;
        minimum = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
        length = 3;
        c = lead & 0x0F;
        minimum = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
        length = 4;
        c = lead & 0x07;
        minimum = 0x10000;
    } else {
        ++pos;
        return invalid;
    }
    if (pos + static_cast<std::size_t>(length) > s.size()) {
        ++pos;
        return invalid;
    }
    for (int i = 1; i < length; ++i) {
        const unsigned char next = byte(pos + static_cast<std::size_t>(i));
        // Only the lead byte is given up, so a character that starts where a continuation byte was
        // due is still read.
        if ((next & 0xC0) != 0x80) {
            ++pos;
            return invalid;
        }
        // For E2 82 AC, `c` goes from 0x2 to 0x82 to 0x20AC, the euro sign.
        c = (c << 6) | (next & 0x3F);
    }
    // Overlong forms, surrogates and values beyond Unicode are not characters.
    if (c < minimum || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) {
        ++pos;
        return invalid;
    }
    pos += static_cast<std::size_t>(length);
    return c;
}

void appendUtf8(std::string& out, char32_t c) {
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

std::string utf8ToCp1252(std::string_view utf8) {
    std::string out;
    // Enough for any input, as each character takes at least one byte and gives exactly one.
    out.reserve(utf8.size());
    for (std::size_t pos = 0; pos < utf8.size();)
        out += toCp1252(decodeUtf8(utf8, pos));
    return out;
}

bool isValidUtf8(std::string_view bytes) {
    for (std::size_t pos = 0; pos < bytes.size();) {
        const std::size_t start = pos;
        // The returned character cannot be the test, since a properly encoded U+FFFD (EF BF BD)
        // gives the same value as a failure. The advance can, once ASCII, which also moves by one,
        // is set apart.
        const bool multiByte = static_cast<unsigned char>(bytes[pos]) >= 0x80;
        decodeUtf8(bytes, pos);
        // A sequence that does not decode is consumed one byte at a time.
        if (multiByte && pos == start + 1) return false;
    }
    return true;
}

std::string cp1252ToUtf8(std::string_view bytes) {
    std::string out;
    // A guess at the growth; the string enlarges itself when more bytes need two or three.
    out.reserve(bytes.size() + bytes.size() / 4);
    for (const char ch : bytes) {
        const auto b = static_cast<unsigned char>(ch);
        appendUtf8(out, b >= 0x80 && b < 0xA0 ? highControls[b - 0x80] : char32_t{b});
    }
    return out;
}

}  // namespace volpara
