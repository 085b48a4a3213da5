#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "setup/settings_file.h"
#include "state/game_state.h"
#include "state/language.h"

namespace volpara {

inline constexpr std::string_view infoDialogText = N_("VOLPARA! - Das Spiel  V2.32d Win95 Edition");

inline constexpr int standingsFieldCount = 14;
inline constexpr int highScoreFieldCount = 3;

// One firm's row of the standings. The litres are summed in 64 bits, so an edited game's huge
// breweries show as they are, not wrapped.
struct FirmStandings {
    std::string firm;
    int brands = 0;
    int breweries = 0;
    int warehouses = 0;
    long long capacity = 0;  // litres a month
    long long sales = 0;     // litres sold last month
    float share = 0;         // per cent of last month's total demand
    bool operator==(const FirmStandings&) const = default;
};

// The firm whose turn it is against the other firm with the highest share of last month's
// total demand (the lowest index among equals; firm 0 when no rival sold anything).
struct Standings {
    FirmStandings own;
    FirmStandings rival;
};

Standings standingsOf(const GameState& s);

// The texts of the standings dialog's fields, in the order of their rows: each column with the
// own firm above its rival.
std::vector<std::string> standingsFields(const Standings& standings);

// The high scores of maps 1..3, one field each: "%s  %d Punkte".
std::vector<std::string> highScoreFields(const SettingsFile& settings);

}  // namespace volpara
