#pragma once

#include <string>

namespace volpara {

// The game's texts come from printf formats, which are exact about widths and rounding.
#if defined(__GNUC__)
__attribute__((format(printf, 1, 2)))
#endif
std::string
formatText(const char* format, ...);

// Pads with blanks or cuts to exactly `width` characters (not bytes) of UTF-8 text, like
// "%-37.37s" would for single-byte text.
std::string padOrCut(const std::string& utf8, int width);

}  // namespace volpara
