#pragma once

#include <string>

// JSON written by hand, for every front-end that speaks it: the transcript's `state` line and
// the browser page's tables.

namespace volpara {

// A JSON string: quotes, backslashes and control characters escaped, the rest as it is (UTF-8).
std::string jsonString(const std::string& text);

inline const char* jsonBool(bool b) {
    return b ? "true" : "false";
}

// A JSON array of what `toJson` makes of each of `items`.
template <typename Items, typename ToJson>
std::string jsonArray(const Items& items, ToJson toJson) {
    std::string out = "[";
    for (const auto& item : items) {
        if (out.size() > 1) out += ',';
        out += toJson(item);
    }
    return out + ']';
}

}  // namespace volpara
