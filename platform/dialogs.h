#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace volpara {

enum class MessageIcon { Warning, Information };

// The controls of the new-game dialog, which keeps its ticks from one showing to the next.
struct NewGameDialogModel {
    int map = 1;        // RadioButton1..3
    std::string edit1;  // name of player one
    std::string edit2;  // name of player two
    bool edit2Enabled = false;
    bool proMode = false;     // CheckBox1 "Profi-Modus"
    bool twoPlayers = false;  // CheckBox2 "2-Spieler-Modus"
    bool buildTimes = true;   // CheckBox3 "Bauzeiten"
    bool events = true;       // CheckBox4 "Ereignisse"
    int accepted = 0;

    void CheckBox2Click() { edit2Enabled = twoPlayers; }
};

// Modal boxes and the game's own dialogs; every call returns once the player has answered.
class Dialogs {
  public:
    virtual ~Dialogs() = default;
    virtual void message(MessageIcon icon, const std::string& caption, const std::string& text) = 0;
    // A Yes/No box with the question icon; true for "Ja".
    virtual bool question(const std::string& caption, const std::string& text) = 0;
    // ZwischenDialog (14 fields), HighDialog (3) and InfoDialog (none, modeless).
    virtual void showDialog(std::string_view name, const std::vector<std::string>& fields) = 0;
    // Shows NGDialog modally; the player's changes are written into the model.
    virtual void runNewGameDialog(NewGameDialogModel& dialog) = 0;
};

}  // namespace volpara
