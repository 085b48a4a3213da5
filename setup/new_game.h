#pragma once

#include <string>
#include <vector>

#include "platform/dialogs.h"
#include "setup/settings_file.h"
#include "state/game_state.h"
#include "state/random.h"

namespace volpara {

// The longest name the new-game dialog reads for a player, and the longest offered again from
// the settings file.
inline constexpr std::size_t typedNameLimit = 59;
inline constexpr int settingsNameBuffer = 30;

// Fills the dialog as it opens: the last names used, map 1, "Bauzeiten" and "Ereignisse"
// ticked. "Profi-Modus" and "2-Spieler-Modus" keep the ticks of their last use.
void prepareNewGameDialog(NewGameDialogModel& d, const SettingsFile& settings);

// Everything "OK" in the new-game dialog sets off up to the caption: options, the players'
// firms and names, every starting value. The caller then sets the caption, shows the
// takeover messages, opens panel 1 and repaints.
void startNewGame(GameState& s, UiFlags& ui, Random& random, const NewGameDialogModel& d,
                  SettingsFile& settings);

// Which brewery each player takes over, player one first.
std::vector<std::string> takeoverMessages(const GameState& s);

}  // namespace volpara
