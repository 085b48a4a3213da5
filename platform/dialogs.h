#pragma once

#include <string>
#include <vector>

#include "platform/history_window.h"

namespace volpara {

enum class MessageIcon { Warning, Information };

// The game's own dialogs; their layouts (ui/dialog_layouts.h) give each its designed name.
enum class DialogId { NewGame, Standings, HighScores, Info };

// The controls of the new-game dialog, which keeps its ticks from one showing to the next.
struct NewGameDialogModel {
    int map = 1;                // RadioButton1..3
    std::string playerOneName;  // Edit1
    std::string playerTwoName;  // Edit2
    bool playerTwoNameEnabled = false;
    bool proMode = false;     // CheckBox1 "Profi-Modus"
    bool twoPlayers = false;  // CheckBox2 "2-Spieler-Modus"
    // A network game is always for two: the box shows its tick and cannot be changed.
    bool twoPlayersFixed = false;
    bool buildTimes = true;  // CheckBox3 "Bauzeiten"
    bool events = true;      // CheckBox4 "Ereignisse"
    bool accepted = false;
};

// Modal boxes and the game's own dialogs; every call returns once the player has answered.
class Dialogs {
  public:
    virtual ~Dialogs() = default;
    virtual void message(MessageIcon icon, const std::string& caption, const std::string& text) = 0;
    // A Yes/No box with the question icon; true for "Ja".
    virtual bool question(const std::string& caption, const std::string& text) = 0;
    // The standings (14 fields), the high scores (3) or the info (none, modeless); the texts fill
    // the dialog's fields in the order of their rows.
    virtual void showDialog(DialogId dialog, const std::vector<std::string>& fields) = 0;
    // Shows the new-game dialog modally; the player's changes are written into the model.
    virtual void runNewGameDialog(NewGameDialogModel& dialog) = 0;
    // Shows the history window modally, until the player closes it.
    virtual void showHistory(HistoryWindow& window) = 0;
};

}  // namespace volpara
