#pragma once

#include <array>
#include <string>

#include "state/extended.h"

namespace volpara {

inline constexpr int companyCount = 10;
inline constexpr int cityCount = 10;
inline constexpr int brandSlots = 3;
inline constexpr int orderSlots = 10;
inline constexpr int constructionStages = 3;

// Standing-order kinds besides the brand slots 0..2.
inline constexpr int orderFree = -1;
inline constexpr int orderMoney = 3;

using Money = Extended;

template <typename T>
using PerCompany = std::array<T, companyCount>;
template <typename T>
using PerCity = std::array<T, cityCount>;
template <typename T>
using PerBrandCity = std::array<std::array<std::array<T, cityCount>, brandSlots>, companyCount>;
template <typename T>
using PerCompanyCity = std::array<std::array<T, cityCount>, companyCount>;

struct StandingOrder {
    int kind = orderFree;  // -1 free, 0..2 beer of that brand slot, 3 money
    int fromCity = 0;
    int toCity = 0;
    int amount = 0;
    bool operator==(const StandingOrder&) const = default;
};

// The whole game as plain tables indexed [firm][brand slot][city], so a copy is a snapshot
// and loading can fill a copy and commit it only when the file was read to the end.
struct GameState {
    int mapNumber = 1;
    // The flags are 0 or 1 in the saved game.
    bool twoPlayerMode = false;
    bool proMode = false;
    bool buildTimesEnabled = false;
    bool eventsEnabled = false;
    int monthCounter = 0;
    int currentCompany = 0;
    int selectedCity = 0;
    int player1Company = 0;
    int player2Company = 0;
    int player1City = 0;
    int player2City = 0;

    PerCompany<std::string> companyName{};
    std::array<std::array<std::string, brandSlots>, companyCount> brandName{};
    PerCity<std::string> cityName{};
    std::array<std::string, 12> monthName{};

    PerCity<int> cityDemand{};
    PerCity<float> cityWages{};

    std::array<std::array<float, brandSlots>, companyCount> brandQuality{};
    std::array<std::array<float, brandSlots>, companyCount> brandCostFactor{};
    PerCompany<bool> brandOfferUsed{};

    PerCompanyCity<Money> money{};
    PerCompanyCity<bool> hasWarehouse{};

    PerBrandCity<int> capacity{};
    PerBrandCity<std::array<int, constructionStages>> underConstruction{};
    PerBrandCity<int> stock{};
    PerBrandCity<float> price{};
    PerBrandCity<int> lastSupply{};
    PerBrandCity<int> lastSales{};
    PerBrandCity<Money> productionCost{};

    std::array<std::array<StandingOrder, orderSlots>, companyCount> standingOrders{};

    bool operator==(const GameState&) const = default;
};

// The four window flags the game logic reads; they live beside the state and are never saved.
struct UiFlags {
    bool gameRunning = false;
    int actionMode = 0;
    bool soundEnabled = true;
    bool showStandings = true;
};

inline bool isHuman(const GameState& s, int c) {
    return c == s.player1Company || c == s.player2Company;
}

}  // namespace volpara
