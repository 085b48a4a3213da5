/*
 * Builds text from printf formats and fits UTF-8 text to a column width. formatText first scans
 * the format: simple ones are assembled directly, others go through vsnprintf, with a stack buffer
 * tried before the heap. padOrCut stands apart and counts characters, not bytes.
 */
#include "state/text_format.h"

#include <charconv>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <vector>

namespace volpara {

namespace {

// Whether the format holds no conversions but %s, %d and %%, as most of the game's messages.
bool plainFormat(const char* format) {
    // Stepping by two skips the character after the percent sign, so "%%d" reads as a literal
    // percent and a d. A lone % at the end fails here, before the step could pass the terminator.
    for (const char* p = std::strchr(format, '%'); p != nullptr; p = std::strchr(p + 2, '%'))
        if (p[1] != 's' && p[1] != 'd' && p[1] != '%') return false;
    return true;
}

// Such a text put together directly, as vsnprintf would, at a fraction of its cost: a month
// may show a message or two.
std::string plainText(const char* format, std::va_list args) {
    std::string out;
    const char* p = format;
    for (const char* next; (next = std::strchr(p, '%')) != nullptr; p = next + 2) {
        out.append(p, next);
        if (next[1] == 's') {
            const char* text = va_arg(args, const char*);
            out += text != nullptr ? text : "(null)";
        } else if (next[1] == 'd') {
            // The longest int, -2147483648, takes 11 characters; to_chars writes no terminator,
            // hence the append up to r.ptr.
            char digits[16];
            const std::to_chars_result r =
                std::to_chars(digits, digits + sizeof digits, va_arg(args, int));
            out.append(digits, r.ptr);
        } else {
            out += '%';
        }
    }
    out += p;
    return out;
}

}  // namespace

std::string formatText(const char* format, ...) {
    char small[256];
    std::va_list args;
    va_start(args, format);
    if (plainFormat(format)) {
        std::string text = plainText(format, args);
        va_end(args);
        return text;
    }
    std::va_list copy;
    // The first vsnprintf uses up args, so a second pass needs its own copy, taken beforehand.
    va_copy(copy, args);
    const int length = std::vsnprintf(small, sizeof small, format, args);
    va_end(args);
    if (length < 0) {
        va_end(copy);
        return {};
    }
    // length leaves out the terminator: 255 still fits, 256 needs the heap.
    if (static_cast<std::size_t>(length) < sizeof small) {
        va_end(copy);
        return std::string(small, static_cast<std::size_t>(length));
    }
    std::vector<char> big(static_cast<std::size_t>(length) + 1);
    std::vsnprintf(big.data(), big.size(), format, copy);
    va_end(copy);
    return std::string(big.data(), static_cast<std::size_t>(length));
}

std::string padOrCut(const std::string& utf8, int width) {
    std::string out;
    int count = 0;
    for (std::size_t i = 0; i < utf8.size() && count < width; ++count) {
        std::size_t next = i + 1;
        // Bytes of the form 10xxxxxx continue a character, so a cut never splits one: "Köln" at
        // width 5 is five bytes but four characters and gets one blank.
        while (next < utf8.size() && (static_cast<unsigned char>(utf8[next]) & 0xC0) == 0x80)
            ++next;
        out.append(utf8, i, next - i);
        i = next;
    }
    if (count < width) out.append(static_cast<std::size_t>(width - count), ' ');
    return out;
}

}  // namespace volpara
