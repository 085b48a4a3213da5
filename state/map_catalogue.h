#pragma once

#include <array>
#include <string_view>

#include "state/game_state.h"
#include "state/language.h"

namespace volpara {

inline constexpr int mapCount = 3;

// One row per index: city k and firm k, its founder (a firm is the brewery of its home city).
struct MapRow {
    std::string_view cityName;
    int cityDemand;
    float cityWages;
    std::string_view brand0;
    float brandQuality;
    float brandCostFactor;
    std::string_view brand1;
    std::string_view brand2;
    std::string_view companyName;
};

// Whole dollars per 100 litres, [from][to].
using TransportCosts = std::array<std::array<int, cityCount>, cityCount>;

struct MapDefinition {
    std::string_view caption;  // as the new-game dialog names it
    std::array<MapRow, cityCount> rows;
    TransportCosts transportCost;
};

// Maps 1..3 at indices 0..2.
extern const std::array<MapDefinition, mapCount> mapCatalogue;

inline constexpr std::array<std::string_view, 12> monthNames = {
    N_("Januar"), N_("Februar"), N_("März"),      N_("April"),   N_("Mai"),      N_("Juni"),
    N_("Juli"),   N_("August"),  N_("September"), N_("Oktober"), N_("November"), N_("Dezember")};

// Null for a map number outside 1..3.
const MapDefinition* mapDefinition(int mapNumber);

// Whole dollars per 100 litres between two cities of the current map; 0 for equal cities or an
// unknown map or city.
int transportCost(const GameState& s, int from, int to);
// The current map's whole table, for loops over many pairs; all zero for an unknown map.
const TransportCosts& transportCosts(const GameState& s);

// Overwrites all firm, brand and city names with the current map's; no change for an unknown map.
void loadMapNames(GameState& s);

void fillMonthNames(GameState& s);

}  // namespace volpara
