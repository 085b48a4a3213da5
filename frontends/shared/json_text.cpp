/*
 * Builds a quoted JSON string byte by byte; UTF-8 sequences pass through unchanged.
 */
#include "frontends/shared/json_text.h"

#include "state/text_format.h"

namespace volpara {

std::string jsonString(const std::string& text) {
    std::string out = "\"";
    for (const char c : text) {
        // Where char is signed, UTF-8 bytes from 0x80 up would be negative and count as control
        // characters.
        const auto u = static_cast<unsigned char>(c);
        if (c == '"')
            out += "\\\"";
        else if (c == '\\')
            out += "\\\\";
        else if (u < 0x20)
            out += formatText("\\u%04x", u);
        else
            out += c;
    }
    return out + "\"";
}

}  // namespace volpara
