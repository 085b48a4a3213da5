#pragma once

#include <string>
#include <string_view>

#include "frontends/shared/json_text.h"
#include "frontends/web/translated.h"

namespace volpara::web {

// The page takes everything the game tells it as JSON, written here by hand.

// A text of the core's tables in the chosen language, as a JSON string.
inline std::string jsonText(std::string_view german) {
    return jsonString(translated(german));
}

}  // namespace volpara::web
