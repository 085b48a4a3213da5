#pragma once

#include "state/game_state.h"
#include "state/random.h"

namespace volpara {

// Closes the month for all ten firms: production cost on the whole capacity, revenue for the
// litres sold, next month's stock, 15 % interest on city debts, and the wage drift of city c
// after firm c.
void settleAccounts(GameState& s, Random& random);

// One step of the firm's construction pipeline: stage 0 starts producing (its first month of
// beer on offer at once), the later stages move up.
void advanceConstruction(GameState& s, int company);

}  // namespace volpara
