/*
 * Turns a player's action into one line of text and plays such a line back into a window. The line
 * builders name the control or menu item and quote free text; playLine splits a line into words
 * again, dispatches on the first word and repaints after success. Both directions share the list
 * of menu items and the quoting rules, so a change to the builders must be matched in the
 * splitting or dispatching code. Nothing is kept between calls: every effect lands in the window
 * passed in.
 */
#include "online/player_command.h"

#include <algorithm>
#include <array>
#include <charconv>

namespace volpara::online {

namespace {

// The menu items whose lines the server takes.
constexpr std::array<std::string_view, 6> sharedMenuItems = {
    "New2", "Delete1", "MarketShares1", "DisplayChange1", "Bestopponent1", "Highscore1"};

// Escapes just the two characters that splitLine unescapes inside quotes, so a"b is written as
// "a\"b" and comes back unchanged.
std::string quoted(std::string_view text) {
    std::string out = "\"";
    for (const char c : text) {
        if (c == '"' || c == '\\') out += '\\';
        out += c;
    }
    return out + '"';
}

std::string controlName(ControlId id) {
    return std::string(Controls().operator[](id).name);
}

// The whole word must be a decimal number: for "12x" parsing stops at the x, before the end of the
// text, and the result is empty. Both limits, -100000 and 100000, are themselves accepted.
std::optional<int> coordinate(std::string_view text) {
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || text.empty()) return {};
    if (value < -100000 || value > 100000) return {};
    return value;
}

// The control NAME of that kind when it is visible, else null.
Control* visibleControl(MainWindow& window, std::string_view name, ControlKind kind) {
    const std::optional<ControlId> id = Controls::find(name);
    if (!id) return nullptr;
    Control& control = window.controls()[*id];
    return control.kind == kind && control.visible ? &control : nullptr;
}

// Each verb accepts an exact number of words, so a surplus word makes the line fail instead of
// being ignored. True means that the line was handed to the window, not that the game changed.
bool play(MainWindow& window, const std::vector<std::string>& words) {
    if (words.empty()) return false;
    const std::string& verb = words[0];
    if (verb == "next" && words.size() == 1) {
        if (!visibleControl(window, "Button8", ControlKind::Button)) return false;
        window.buttonClick(endTurnButton);
        return true;
    }
    if (verb == "click" && words.size() == 2) {
        if (!visibleControl(window, words[1], ControlKind::Button)) return false;
        // The lookup can be dereferenced because visibleControl has already found the same name.
        window.buttonClick(*Controls::find(words[1]));
        return true;
    }
    if (verb == "menu" && words.size() == 2) {
        // Checked before the lookup, so an item outside the list is refused even if
        // findMenuCommand knows its name.
        if (std::find(sharedMenuItems.begin(), sharedMenuItems.end(), words[1]) ==
            sharedMenuItems.end())
            return false;
        const std::optional<MenuCommand> item = findMenuCommand(words[1]);
        if (!item) return false;
        window.menuClick(*item);
        return true;
    }
    if (verb == "select" && words.size() == 3) {
        Control* list = visibleControl(window, words[1], ControlKind::ListBox);
        return list && list->selectText(words[2]);
    }
    if (verb == "type" && words.size() == 3) {
        Control* field = visibleControl(window, words[1], ControlKind::Edit);
        if (!field) return false;
        // Replaces the field's whole text in the model; no handler is called here.
        field->text = words[2];
        return true;
    }
    if (verb == "mouse" && (words.size() == 4 || words.size() == 5)) {
        static constexpr std::array<std::pair<std::string_view, MouseButton>, 3> buttons = {
            {{"left", MouseButton::Left},
             {"right", MouseButton::Right},
             {"middle", MouseButton::Middle}}};
        const auto button = std::find_if(buttons.begin(), buttons.end(),
                                         [&](const auto& b) { return b.first == words[1]; });
        const std::optional<int> x = coordinate(words[2]);
        const std::optional<int> y = coordinate(words[3]);
        // Must come before the press, which dereferences the button and both coordinates.
        if (button == buttons.end() || !x || !y) return false;
        if (words.size() == 5 && words[4] != "double") return false;
        // A fifth word can only be "double" by now, so the word count alone gives the flag.
        window.mousePress(button->second, words.size() == 5, *x, *y);
        return true;
    }
    return false;
}

}  // namespace

std::string clickLine(ControlId button) {
    return "click " + controlName(button);
}

std::optional<std::string> menuLine(MenuCommand item) {
    for (const MenuRow& row : menuRows) {
        if (row.command != item || row.kind != MenuRowKind::Command) continue;
        if (std::find(sharedMenuItems.begin(), sharedMenuItems.end(), row.name) ==
            sharedMenuItems.end())
            return std::nullopt;
        return "menu " + std::string(row.name);
    }
    return std::nullopt;
}

std::string mouseLine(MouseButton button, bool doubleClick, int x, int y) {
    const char* name = button == MouseButton::Left    ? "left"
                       : button == MouseButton::Right ? "right"
                                                      : "middle";
    // A double left click at (120, 45) becomes "mouse left 120 45 double".
    return std::string("mouse ") + name + " " + std::to_string(x) + " " + std::to_string(y) +
           (doubleClick ? " double" : "");
}

std::string selectLine(ControlId list, std::string_view entry) {
    return "select " + controlName(list) + " " + quoted(entry);
}

std::string typeLine(ControlId field, std::string_view text) {
    return "type " + controlName(field) + " " + quoted(text);
}

std::vector<std::string> changedControlLines(const Controls& before, const Controls& now) {
    std::vector<std::string> lines;
    for (int i = 0; i < controlCount; ++i) {
        const ControlId id = static_cast<ControlId>(i);
        const Control& was = before[id];
        const Control& is = now[id];
        // A line for a hidden control would be refused by play, so its changes are left out.
        if (!is.visible) continue;
        if (is.kind == ControlKind::Edit && is.text != was.text) {
            lines.push_back(typeLine(id, is.text));
        } else if (is.kind == ControlKind::ListBox && is.selected != was.selected) {
            // A list emptied of its choice has no line; the hash then tells the difference.
            if (const std::string* entry = is.selectedText())
                lines.push_back(selectLine(id, *entry));
        }
    }
    return lines;
}

bool playLine(MainWindow& window, std::string_view line) {
    const std::optional<std::vector<std::string>> words = splitLine(line);
    if (!words || !play(window, *words)) return false;
    window.paintIfInvalidated();
    return true;
}

// One pass with two flags: inQuotes makes blanks part of the word, and inWord records that a word
// has begun even if it has no characters yet. Thus type Edit1 "" gives three words, the last one
// empty, which is how a cleared field travels.
std::optional<std::vector<std::string>> splitLine(std::string_view line) {
    std::vector<std::string> words;
    std::string current;
    bool inWord = false;
    bool inQuotes = false;
    for (std::size_t i = 0; i < line.size(); ++i) {
        const char c = line[i];
        if (inQuotes) {
            // A backslash before any other character stays in the word as it is; the length check
            // keeps the look-ahead inside the line.
            if (c == '\\' && i + 1 < line.size() && (line[i + 1] == '"' || line[i + 1] == '\\'))
                current += line[++i];
            else if (c == '"')
                inQuotes = false;
            else
                current += c;
        } else if (c == ' ' || c == '\t' || c == '\r') {
            if (inWord) words.push_back(std::move(current));
            current.clear();
            inWord = false;
        } else {
            inWord = true;
            if (c == '"')
                inQuotes = true;
            else
                current += c;
        }
    }
    if (inQuotes) return std::nullopt;
    // The last word has no blank after it to end it, so it is added here.
    if (inWord) words.push_back(std::move(current));
    return words;
}

}  // namespace volpara::online
