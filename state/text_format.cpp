#include "state/text_format.h"

#include <cstdarg>
#include <cstdio>
#include <vector>

namespace volpara {

std::string formatText(const char* format, ...) {
    char small[256];
    std::va_list args;
    va_start(args, format);
    std::va_list copy;
    va_copy(copy, args);
    const int length = std::vsnprintf(small, sizeof small, format, args);
    va_end(args);
    if (length < 0) {
        va_end(copy);
        return {};
    }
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
        while (next < utf8.size() && (static_cast<unsigned char>(utf8[next]) & 0xC0) == 0x80)
            ++next;
        out.append(utf8, i, next - i);
        i = next;
    }
    if (count < width) out.append(static_cast<std::size_t>(width - count), ' ');
    return out;
}

}  // namespace volpara
