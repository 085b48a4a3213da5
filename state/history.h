#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "state/game_state.h"

namespace volpara {

// A firm's figures as the player saw them when a month began: its value and money in whole
// cents, its share of all demand as the standings round it, and litres.
struct FirmMonth {
    long long valueCents = 0;
    float share = 0;
    long long litresSold = 0;
    long long moneyCents = 0;
    long long capacity = 0;
    bool operator==(const FirmMonth&) const = default;
};

inline constexpr int maxHumanFirms = 2;

struct MonthRecord {
    int month = 0;  // the monthCounter of the month that began
    PerCompany<FirmMonth> firms{};
    PerCity<int> cityDemand{};
    // Per human firm (GameHistory::humans), its litres sold in each city.
    std::array<PerCity<long long>, maxHumanFirms> humanCitySales{};
    bool operator==(const MonthRecord&) const = default;
};

// The figures of every month the game went through since it was started, or since it was
// loaded without the history that belongs to it. Kept beside the state, never in it, so the
// game plays the same with or without it.
struct GameHistory {
    // The human firms whose cities are recorded; -1 where there is none.
    std::array<int, maxHumanFirms> humans{-1, -1};
    std::vector<MonthRecord> months;
    bool operator==(const GameHistory&) const = default;

    int firstMonth() const { return months.empty() ? 0 : months.front().month; }
    // The slot of `company` in humans, or -1.
    int humanSlot(int company) const {
        for (int i = 0; i < maxHumanFirms; ++i)
            if (humans[i] >= 0 && humans[i] == company) return i;
        return -1;
    }
};

}  // namespace volpara
