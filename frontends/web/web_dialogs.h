#pragma once

#include "platform/dialogs.h"

namespace volpara::web {

// Message boxes and the game's dialogs as modal dialogs of the page. Each call suspends the
// WebAssembly stack until the player has answered (Asyncify), so the game calls them as it
// calls a desktop box. The dialogs are drawn from the core's layout tables.
class WebDialogs final : public Dialogs {
  public:
    void message(MessageIcon icon, const std::string& caption, const std::string& text) override;
    bool question(const std::string& caption, const std::string& text) override;
    void showDialog(DialogId dialog, const std::vector<std::string>& fields) override;
    void runNewGameDialog(NewGameDialogModel& dialog) override;
    // A Yes/No box with the warning icon and "Nein" as the default; true for "Ja".
    bool askWarning(const std::string& caption, const std::string& text);
    // The page shows the window; the core draws its chart after each of the player's doings,
    // which the page hands over one at a time while the game's stack waits.
    void showHistory(HistoryWindow& window) override;
};

}  // namespace volpara::web
