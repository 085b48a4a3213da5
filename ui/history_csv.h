#pragma once

#include <string>

#include "state/game_state.h"
#include "state/history.h"

namespace volpara {

// "Als CSV speichern": the history as UTF-8 comma-separated values with a heading row, one
// row per month, CR LF between rows; money in dollars with cents, shares in per cent.
std::string historyCsv(const GameHistory& history, const GameState& s);

}  // namespace volpara
