#pragma once

#include "state/game_state.h"
#include "state/random.h"

namespace volpara {

// One month's decisions of a firm no human plays, taken from the state alone (chiefly last
// month's sales): warehouses, new brands, expansion, new breweries, shipping surplus beer,
// prices and covering debts. Changes only that firm's cells.
void runComputerFirm(GameState& s, Random& random, int company);

// Brand slots of all firms that sold in each city in the last market. No firm's decisions
// change last month's sales, so the month counts them once for all firms.
PerCity<int> sellersPerCity(const GameState& s);
void runComputerFirm(GameState& s, Random& random, int company, const PerCity<int>& sellers);

}  // namespace volpara
