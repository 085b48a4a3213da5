#pragma once

#include "simulation/game.h"

namespace volpara {

// The summed monthly demand of all cities, taken once per press.
double totalDemand(const GameState& s);

// Litres the firm sold in the last market, and its monthly brewing capacity, over every brand
// and city; summed in 64 bits so no edited game can overflow them.
long long firmSales(const GameState& s, int company);
long long firmCapacity(const GameState& s, int company);

// Per cent of the total demand the firm sold in the last market, rounded to float before
// anyone compares it.
float marketShare(const GameState& s, int company, double totalDemand);

// "Nächste Runde": ends the current player's turn. In a two-player game player one's press
// only hands over to player two; otherwise the month runs and the next human turn begins.
void endTurn(Game& game);

}  // namespace volpara
