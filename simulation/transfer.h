#pragma once

#include "state/game_state.h"

namespace volpara {

// What arrives of a money transfer, the player's own or a standing order's: 5 % is lost on
// the way. Worked out as 95/100 so that whole amounts arrive exactly (1000 $ as 950 $).
inline Money transferArrival(Money amount) {
    return amount * 95 / 100;
}

}  // namespace volpara
