/*
 * Cleans and shortens names, walking UTF-8 by whole characters so that none is cut in half.
 */
#include "setup/names.h"

#include "setup/cp1252.h"

namespace volpara {

std::string stripControlCharacters(std::string_view utf8) {
    std::string out;
    out.reserve(utf8.size());
    for (std::size_t pos = 0; pos < utf8.size();) {
        const std::size_t start = pos;
        const char32_t c = decodeUtf8(utf8, pos);
        // Tested on the decoded character, not on bytes: "Ä" is C3 84, and its second byte alone
        // would look like a control.
        if (c < 0x20 || (c >= 0x7F && c <= 0x9F)) continue;
        // Invalid bytes pass unchanged; the file boundary turns them into '?'.
        out.append(utf8.substr(start, pos - start));
    }
    return out;
}

std::string cleanPlayerName(std::string_view typed) {
    const std::string name = stripControlCharacters(typed);
    const std::size_t first = name.find_first_not_of(' ');
    // Nothing but blanks is left; substr would throw if given npos as its start.
    if (first == std::string::npos) return {};
    const std::size_t last = name.find_last_not_of(' ');
    return name.substr(first, last - first + 1);
}

std::string firstCharacters(std::string_view utf8, std::size_t count) {
    std::size_t pos = 0;
    for (std::size_t n = 0; n < count && pos < utf8.size(); ++n)
        decodeUtf8(utf8, pos);
    return std::string(utf8.substr(0, pos));
}

}  // namespace volpara
