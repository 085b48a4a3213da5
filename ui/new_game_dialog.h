#pragma once

#include <array>
#include <string_view>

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

// Which item of the dialog's layout shows which field of the model: every front-end fills the
// dialog and reads it back through these rows. `key` names the field in volpara-cli's `new`.
struct NewGameNameField {
    std::string_view item;
    std::string_view key;
    std::string NewGameDialogModel::*text;
    // Where the field can be typed in only while a box is ticked: that box, and the model's
    // record of it; empty and nullptr for a field always open.
    std::string_view openedBy;
    bool NewGameDialogModel::*open;
};
struct NewGameCheckBox {
    std::string_view item;
    std::string_view key;
    bool NewGameDialogModel::*ticked;
};

inline constexpr std::array<NewGameNameField, 2> newGameNameFields = {{
    {"Edit1", "name1", &NewGameDialogModel::playerOneName, "", nullptr},
    {"Edit2", "name2", &NewGameDialogModel::playerTwoName, "CheckBox2",
     &NewGameDialogModel::playerTwoNameEnabled},
}};
inline constexpr std::array<NewGameCheckBox, 4> newGameCheckBoxes = {{
    {"CheckBox1", "pro", &NewGameDialogModel::proMode},
    {"CheckBox2", "two", &NewGameDialogModel::twoPlayers},
    {"CheckBox3", "build", &NewGameDialogModel::buildTimes},
    {"CheckBox4", "events", &NewGameDialogModel::events},
}};

// Whether the player can type in the field as the dialog stands.
bool isOpen(const NewGameDialogModel& d, const NewGameNameField& field);

// The dialog's reaction to its ticks: "2-Spieler-Modus" opens the second player's name, and
// its removal closes it again.
void followTicks(NewGameDialogModel& d);

// Names that gave a firm its name are offered again next time; a name of blanks alone would
// be saved as an empty line and shift the whole file.
void rememberPlayerNames(const NewGameOptions& options, SettingsFile& settings);

}  // namespace volpara
