#pragma once

#include "simulation/game.h"

namespace volpara {

// The summed monthly demand of all cities, taken once per press.
double totalDemand(const GameState& s);

// Per cent of the total demand the firm sold in the last market, rounded to float before
// anyone compares it.
float marketShare(const GameState& s, int company, double totalDemand);

// "Nächste Runde": ends the current player's turn. In a two-player game player one's press
// only hands over to player two; otherwise the month runs and the next human turn begins.
void Button8Click(Game& game);

}  // namespace volpara
