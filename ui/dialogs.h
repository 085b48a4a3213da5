#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "setup/settings_file.h"
#include "state/game_state.h"
#include "state/language.h"

namespace volpara {

inline constexpr std::string_view standingsDialogName = "ZwischenDialog";
inline constexpr std::string_view highScoreDialogName = "HighDialog";
inline constexpr std::string_view infoDialogName = "InfoDialog";
inline constexpr std::string_view newGameDialogName = "NGDialog";

inline constexpr std::string_view infoDialogText = N_("VOLPARA! - Das Spiel  V2.32d Win95 Edition");

inline constexpr int standingsFieldCount = 14;
inline constexpr int highScoreFieldCount = 3;

// Edit1 .. Edit14 of the standings: the firm whose turn it is against the other firm with the
// highest share of last month's total demand (the lowest index among equals; firm 0 when no
// rival sold anything).
std::vector<std::string> standingsFields(const GameState& s);

// Edit1 .. Edit3 of the high scores, maps 1..3: "%s  %d Punkte".
std::vector<std::string> highScoreFields(const SettingsFile& settings);

}  // namespace volpara
