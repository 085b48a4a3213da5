#pragma once

#include "state/game_state.h"

namespace volpara {

// How strongly a brand draws buyers in a city, 0..200: the nearer its quality to the city's
// wage level and the cheaper for that quality, the more. The class limits are decimal values
// in double precision, so a float distance of 0.05 (a hair above) falls in the second class.
int brandScore(float qualityDistance, float priceRatio);

// static_cast<int>(litres + portion), the market's truncated sum, for a sum within the int
// range. Mostly worked out in whole numbers, so a running total does not wait on a double sum.
int addPortion(int litres, double portion);

// Sells every city's monthly demand among the brands on offer there, in proportion to their
// scores; demand left by a brand that sells out is offered again to the others.
void runMarket(GameState& s);

// One city of runMarket.
void runCityMarket(GameState& s, int city);

}  // namespace volpara
