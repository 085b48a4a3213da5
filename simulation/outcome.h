#pragma once

#include "simulation/game.h"

namespace volpara {

// Per city: the balance, a warehouse's worth, and per brewery its worth plus so much per litre
// of capacity above a new brewery's, as the price list has them. Stock, brands and orders
// count for nothing.
Money companyValue(const GameState& s, int company);

// Whether the firm's value is below zero.
bool isBankrupt(const GameState& s, int company);

// A human winner's points: twice the months left of 200 (none after month 200) plus a
// ten-thousandth of the firm's value, cut toward zero.
int victoryPoints(const GameState& s, int winner);

// Sound, message, and the firm loses everything it owns; in a two-player game the other
// player carries on alone.
void declareBankrupt(Game& game, int company);

// Ends the game: points and high score when the player who pressed has won, the loser's
// message otherwise, then nobody owns anything.
void declareVictory(Game& game, int winner);

void clearAllHoldings(GameState& s);

}  // namespace volpara
