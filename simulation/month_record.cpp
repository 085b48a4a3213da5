/*
 * Condenses the current state into one record per month and keeps the records in ascending month
 * order. Starting a history settles which firms are human before the first record is taken,
 * because each record reads that list to choose whose sales it keeps city by city.
 */
#include "simulation/month_record.h"

#include <cmath>

#include "simulation/outcome.h"
#include "simulation/turn.h"

namespace volpara {

namespace {

// Far beyond any game, and still exact in a double and an int64 of cents.
constexpr double centsLimit = 9e15;

MonthRecord takeRecord(const GameState& s, const GameHistory& history) {
    MonthRecord r;
    r.month = s.monthCounter;
    const double demand = totalDemand(s);
    for (int c = 0; c < companyCount; ++c) {
        FirmMonth& f = r.firms[c];
        f.valueCents = toCents(companyValue(s, c));
        f.share = marketShare(s, c, demand);
        f.litresSold = firmSales(s, c);
        Money money = 0;
        for (int k = 0; k < cityCount; ++k)
            money += s.money[c][k];
        // Summed before converting, so rounding happens once: three balances of 0.004 give 1 cent,
        // not 0.
        f.moneyCents = toCents(money);
        f.capacity = firmCapacity(s, c);
    }
    r.cityDemand = s.cityDemand;
    for (int h = 0; h < maxHumanFirms; ++h) {
        const int c = history.humans[h];
        if (c < 0 || c >= companyCount) continue;
        for (int k = 0; k < cityCount; ++k)
            for (int b = 0; b < brandSlots; ++b)
                r.humanCitySales[h][k] += s.lastSales[c][b][k];
    }
    return r;
}

}  // namespace

long long toCents(Money money) {
    const double cents = static_cast<double>(money) * 100.0;
    // NaN would fail both limit checks below and reach llround, whose result for it is
    // unspecified.
    if (std::isnan(cents)) return 0;
    if (cents >= centsLimit) return static_cast<long long>(centsLimit);
    if (cents <= -centsLimit) return -static_cast<long long>(centsLimit);
    return std::llround(cents);
}

GameHistory startHistory(const GameState& s) {
    GameHistory history;
    int slot = 0;
    // Valid firms fill slots from the front; a firm named twice takes one.
    for (const int c : {s.player1Company, s.player2Company})
        if (c >= 0 && c < companyCount && history.humanSlot(c) < 0) history.humans[slot++] = c;
    recordMonth(s, history);
    return history;
}

void recordMonth(const GameState& s, GameHistory& history) {
    // A month that comes round again (the calendar stopped at its limit) replaces its record.
    while (!history.months.empty() && history.months.back().month >= s.monthCounter)
        history.months.pop_back();
    // With months 5, 6, 7 and counter 6, the loop leaves 5 and a new 6 follows.
    history.months.push_back(takeRecord(s, history));
}

}  // namespace volpara
