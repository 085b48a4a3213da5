#pragma once

#include <string>

#include "setup/file_io.h"
#include "setup/saved_game.h"
#include "state/language.h"

namespace volpara {

// The messages of opening and saving a game and of the settings file, all with this caption
// and the warning icon.
inline constexpr const char* fileErrorCaption = N_("Dateifehler");

// The text for a load that did not give a game, in the chosen language.
std::string loadFailedText(LoadOutcome outcome);

// Why a write failed, in terms the player can act on.
std::string saveFailedReason(WriteOutcome outcome);

// The text for a failed save: what happened, and on a second line why.
std::string saveFailedText(WriteOutcome outcome);
// The same for the settings file (names and high scores).
std::string settingsFailedText(WriteOutcome outcome);
// The same for the automatic save of the running game.
std::string autosaveFailedText(WriteOutcome outcome);

}  // namespace volpara
