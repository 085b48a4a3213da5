#pragma once

#include "state/history.h"

namespace volpara {

// A history that begins with the state as it stands: a new game, or a game loaded without
// the history that belongs to it.
GameHistory startHistory(const GameState& s);

// Adds the figures the state shows now as the record of its month; a month already recorded
// is recorded again, so a history never holds one month twice.
void recordMonth(const GameState& s, GameHistory& history);

// Money in whole cents, as the history keeps it; NaN counts as 0 and values past what the
// record can hold as its limit.
long long toCents(Money money);

}  // namespace volpara
