#pragma once

#include "state/game_state.h"
#include "state/random.h"

namespace volpara {

// One month's decisions of a firm no human plays, taken from the state alone (chiefly last
// month's sales): warehouses, new brands, expansion, new breweries, shipping surplus beer,
// prices and covering debts. Changes only that firm's cells.
void runComputerFirm(GameState& s, Random& random, int company);

}  // namespace volpara
