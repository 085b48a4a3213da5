#pragma once

#include <string>
#include <string_view>

#include "frontends/headless/state_json.h"
#include "frontends/web/translated.h"

namespace volpara::web {

// The page takes everything the game tells it as JSON, written here by hand.

using headless::jsonString;

inline const char* jsonBool(bool b) {
    return b ? "true" : "false";
}

// A text of the core's tables in the chosen language, as a JSON string.
inline std::string jsonText(std::string_view german) {
    return jsonString(translated(german));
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

}  // namespace volpara::web
