#pragma once

#include "setup/new_game.h"
#include "simulation/game.h"

namespace volpara::bench {

// A new game with the benchmarks' seed, no window and no standings dialog.
Game seededGame(const NewGameOptions& options);

// A seeded one-player game on map 1 as it stands before the press of `month` (1: a new game).
// The player has breweries of two brands, warehouses and standing orders; the nine computer
// firms have built up as they do.
const Game& preparedGame(int month);

// The month-25 game with every brand slot of every firm bought, a brewery of every brand in
// every city with its stock, warehouses everywhere and all of the player's standing orders set.
const Game& fullBoard();

// Whether a computer firm still trades, i.e. nobody has won yet.
bool stillRunning(const GameState& s);

}  // namespace volpara::bench
