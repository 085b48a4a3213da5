#pragma once

#include <string>

#include "state/game_state.h"

namespace volpara::headless {

// The whole game and the four window flags as one line of JSON, every field named as the game
// names it, tables as nested arrays in index order. Money is in dollars with up to six
// decimals (trailing zeros dropped), floats with nine significant digits: enough to tell any
// two values apart and stable from run to run.
std::string stateJson(const GameState& s, const UiFlags& ui);

}  // namespace volpara::headless
