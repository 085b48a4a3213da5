#pragma once

#include "platform/dialogs.h"
#include "setup/new_game.h"
#include "setup/settings_file.h"

namespace volpara {

// The longest name offered again from the settings file.
inline constexpr int settingsNameBuffer = 30;

// Fills the dialog as it opens: the last names used, map 1, "Bauzeiten" and "Ereignisse"
// ticked. "Profi-Modus" and "2-Spieler-Modus" keep the ticks of their last use.
void prepareNewGameDialog(NewGameDialogModel& d, const SettingsFile& settings);

// What the dialog's controls say, as the new game takes it.
NewGameOptions newGameOptions(const NewGameDialogModel& d);

// Names that gave a firm its name are offered again next time; a name of blanks alone would
// be saved as an empty line and shift the whole file.
void rememberPlayerNames(const NewGameOptions& options, SettingsFile& settings);

}  // namespace volpara
