/*
 * Carries the new-game dialog's values from the settings file into the model, from the model into
 * the options of a new game, and the names back to the settings under the keys they were read
 * from.
 */
#include "ui/new_game_dialog.h"

namespace volpara {

void prepareNewGameDialog(NewGameDialogModel& d, const SettingsFile& settings) {
    d.playerOneName = settings.readString("Namen", "Spieler1", "", settingsNameBuffer);
    d.playerTwoName = settings.readString("Namen", "Spieler2", "", settingsNameBuffer);
    d.map = 1;
    d.buildTimes = true;
    d.events = true;
    followTicks(d);
}

bool isOpen(const NewGameDialogModel& d, const NewGameNameField& field) {
    return !field.open || d.*field.open;
}

void followTicks(NewGameDialogModel& d) {
    // Has to come before the loop, so that a fixed two-player game also opens the second name's
    // field.
    if (d.twoPlayersFixed) d.twoPlayers = true;
    for (const NewGameNameField& field : newGameNameFields) {
        for (const NewGameCheckBox& box : newGameCheckBoxes) {
            // An always open field has an empty openedBy, which equals no box's item, so its null
            // member pointer is not used here.
            if (box.item == field.openedBy) d.*field.open = d.*box.ticked;
        }
    }
}

NewGameOptions newGameOptions(const NewGameDialogModel& d) {
    return {.map = d.map,
            .proMode = d.proMode,
            .twoPlayers = d.twoPlayers,
            .buildTimes = d.buildTimes,
            .events = d.events,
            .player1Name = d.playerOneName,
            .player2Name = d.playerTwoName};
}

void rememberPlayerNames(const NewGameOptions& options, SettingsFile& settings) {
    const auto remember = [&](const std::string& typed, const char* key) {
        const std::string name = playerNameFromTyped(typed);
        if (!name.empty()) settings.writeString("Namen", key, name);
    };
    remember(options.player1Name, "Spieler1");
    if (options.twoPlayers) remember(options.player2Name, "Spieler2");
}

}  // namespace volpara
