#include "ui/calendar.h"

#include "state/language.h"
#include "state/text_format.h"

namespace volpara {

namespace {

// Floor division, so that a month counter below 1 still names a month.
long long floorDiv(long long a, long long b) {
    return a / b - ((a % b != 0) && ((a < 0) != (b < 0)) ? 1 : 0);
}

}  // namespace

CalendarDate calendarDate(const GameState& s, long long monthCounter) {
    const long long month = monthCounter - 1;
    const long long years = floorDiv(month, 12);
    return {tr(s.monthName[static_cast<std::size_t>(month - 12 * years)].c_str()),
            static_cast<int>(1750 + years)};
}

std::string calendarText(const GameState& s, long long monthCounter) {
    const CalendarDate date = calendarDate(s, monthCounter);
    return formatText("%s %d", date.month.c_str(), date.year);
}

}  // namespace volpara
