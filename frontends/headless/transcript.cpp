/*
 * Quotes text byte by byte for the transcript; control characters other than the newline pass
 * through unchanged, where jsonString would escape them.
 */
#include "frontends/headless/transcript.h"

namespace volpara::headless {

std::string quoted(std::string_view text) {
    std::string out = "\"";
    for (const char c : text) {
        switch (c) {
            case '"':
                out += "\\\"";
                break;
            case '\\':
                out += "\\\\";
                break;
            case '\n':
                out += "\\n";
                break;
            default:
                out += c;
        }
    }
    out += '"';
    return out;
}

}  // namespace volpara::headless
