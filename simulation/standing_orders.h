#pragma once

#include "simulation/game.h"

namespace volpara {

// Carries out the current firm's standing orders in slot order, each seeing the effects of
// the ones before; an order that cannot be carried out is reported and tried again next month.
void executeStandingOrders(Game& game);

// Freight in whole dollars for `amount` litres at `ratePer100` dollars per 100 litres; in 64
// bits, since an order may ask for any amount up to the int limit.
long long orderFreight(int ratePer100, int amount);

}  // namespace volpara
