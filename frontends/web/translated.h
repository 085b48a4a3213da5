#pragma once

#include <string>
#include <string_view>

#include "state/language.h"

namespace volpara::web {

// A text of the core's tables in the chosen language; an empty one stays empty.
inline std::string translated(std::string_view german) {
    return german.empty() ? std::string() : tr(std::string(german));
}

}  // namespace volpara::web
