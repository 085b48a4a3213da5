#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "actions/action_panel.h"
#include "actions/controls.h"
#include "ui/main_window.h"
#include "ui/menu_layout.h"

namespace volpara::online {

// The lines of volpara-cli's command language that carry a player's action over the network,
// written as the server reads them.
std::string clickLine(ControlId button);
// Only for the menu items that change or show the shared game; the others (files, sound,
// help, the history) stay on the device and have no line.
std::optional<std::string> menuLine(MenuCommand item);
std::string mouseLine(MouseButton button, bool doubleClick, int x, int y);
std::string selectLine(ControlId list, std::string_view entry);
std::string typeLine(ControlId field, std::string_view text);

// The selections and texts the player changed in the strip since `before`, as the lines that
// make the same change, in the controls' order: the server's models learn them before the
// action that reads them.
std::vector<std::string> changedControlLines(const Controls& before, const Controls& now);

// Runs one such line in the window as volpara-cli runs it, then the repaint the game asked
// for; false, with nothing run, when volpara-cli would call it a script error (a hidden or
// missing control, an entry not in its list, a malformed line, a line that is no action).
bool playLine(MainWindow& window, std::string_view line);

// The line's words, as volpara-cli splits a script line: blanks separate, double quotes group
// (also in the middle of a word, as in name1="Zwei Worte"), \" and \\ escape inside quotes.
// Nothing when a quote is left open.
std::optional<std::vector<std::string>> splitLine(std::string_view line);

}  // namespace volpara::online
