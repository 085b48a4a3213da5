#pragma once

#include <string>

#include "state/game_state.h"

namespace volpara {

// The month a month counter names, in the language shown, and its year: counter 1 is
// January 1750. Any counter names a month, even one an edited file set below 1.
struct CalendarDate {
    std::string month;
    int year = 0;
};
CalendarDate calendarDate(const GameState& s, long long monthCounter);

// "Februar 1751".
std::string calendarText(const GameState& s, long long monthCounter);

}  // namespace volpara
