#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "server/game_store.h"

namespace volpara::server {

// The options as a JSON object's text, as the database keeps them.
std::string optionsJson(const GameOptions& options);

// The options from a JSON object's text, as a client sends them in "create" or the database
// gives them back: map 1..3, the three switches, two names of at most 59 characters (cut as
// the dialog cuts them) and a language with a catalogue (default German). Nullopt for anything
// else.
std::optional<GameOptions> parseOptions(std::string_view json);

}  // namespace volpara::server
