#pragma once

#include <string>

#include "server/game_store.h"

namespace volpara::server {

// Rebuilds the game from its stored snapshot and the commands after it, comparing the state
// after each with the hash stored beside it. Empty when the game is sound, else what is wrong.
// Throws StoreUnavailable when the database is away.
std::string checkGame(GameStore& store, const std::string& game);

}  // namespace volpara::server
