#pragma once

#include <array>
#include <optional>
#include <string_view>

#include "state/language.h"

namespace volpara {

// The commands of the menu bar, named by their items. None stands in the rows that are no
// command: the menu titles and the separators.
enum class MenuItem {
    None,
    New1,
    Open1,
    Save1,
    Saveas1,
    Exit1,
    New2,
    Delete1,
    DisplayChange1,
    MarketShares1,
    Bestopponent1,
    Highscore1,
    on1,
    off1,
    Contents1,
    Info1,
};

enum class MenuRowKind { Menu, Command, Separator };

// One row of the menu bar. A front-end reads the rows top to bottom: a Menu row opens a menu
// on the bar, the Command and Separator rows after it fill that menu until the next Menu row.
struct MenuRow {
    MenuRowKind kind;
    // The designed name of the menu or item; for a command also the name that
    // `volpara-cli menu NAME` accepts.
    std::string_view name;
    // The German caption; "&" marks the access key. Empty for a separator.
    std::string_view caption;
    // What choosing the row runs (MainWindow::menuClick); None for titles and separators.
    MenuItem command;
    // The item carries a tick; MenuTicks::ticked says whether it shows.
    bool checkable;
};

// clang-format off
inline constexpr std::array<MenuRow, 22> menuRows = {{
    {MenuRowKind::Menu,      "Game1",           N_("&Spiel"),            MenuItem::None,           false},
    {MenuRowKind::Command,   "New1",            N_("&Neu"),              MenuItem::New1,           false},
    {MenuRowKind::Command,   "Open1",           N_("Ö&ffnen"),           MenuItem::Open1,          false},
    {MenuRowKind::Command,   "Save1",           N_("&Speichern"),        MenuItem::Save1,          false},
    {MenuRowKind::Command,   "Saveas1",         N_("Speichern &als..."), MenuItem::Saveas1,        false},
    {MenuRowKind::Command,   "Exit1",           N_("&Ende"),             MenuItem::Exit1,          false},
    {MenuRowKind::Menu,      "Standingorders1", N_("&Daueraufträge"),    MenuItem::None,           false},
    {MenuRowKind::Command,   "New2",            N_("&Neu"),              MenuItem::New2,           false},
    {MenuRowKind::Command,   "Delete1",         N_("Löschen"),           MenuItem::Delete1,        false},
    {MenuRowKind::Command,   "DisplayChange1",  N_("Anzeigen"),          MenuItem::DisplayChange1, false},
    {MenuRowKind::Menu,      "Statistics1",     N_("S&tatistik"),        MenuItem::None,           false},
    {MenuRowKind::Command,   "MarketShares1",   N_("&Marktanteile"),     MenuItem::MarketShares1,  false},
    {MenuRowKind::Command,   "Bestopponent1",   N_("&Zwischenstand"),    MenuItem::Bestopponent1,  true},
    {MenuRowKind::Separator, "N1",              "",                  MenuItem::None,           false},
    {MenuRowKind::Command,   "Highscore1",      N_("&Bestenliste"),      MenuItem::Highscore1,     false},
    {MenuRowKind::Menu,      "Sound1",          N_("S&ound"),            MenuItem::None,           false},
    {MenuRowKind::Command,   "on1",             N_("an"),                MenuItem::on1,            true},
    {MenuRowKind::Command,   "off1",            N_("aus"),               MenuItem::off1,           true},
    {MenuRowKind::Menu,      "Help1",           N_("&Hilfe"),            MenuItem::None,           false},
    {MenuRowKind::Command,   "Contents1",       N_("&Inhalt"),           MenuItem::Contents1,      false},
    {MenuRowKind::Separator, "N2",              "",                  MenuItem::None,           false},
    {MenuRowKind::Command,   "Info1",           N_("Inf&o"),             MenuItem::Info1,          false},
}};
// clang-format on

// Every command has its one row; the first row opens a menu; no row is left empty by a table
// longer than its rows.
static_assert(menuRows.front().kind == MenuRowKind::Menu);
static_assert([] {
    for (const MenuRow& row : menuRows)
        if (row.name.empty()) return false;
    return true;
}());
static_assert([] {
    for (int item = static_cast<int>(MenuItem::New1); item <= static_cast<int>(MenuItem::Info1);
         ++item) {
        int rows = 0;
        for (const MenuRow& row : menuRows)
            rows += row.kind == MenuRowKind::Command && static_cast<int>(row.command) == item;
        if (rows != 1) return false;
    }
    return true;
}());

// The command of a Command row by its name; nothing for titles, separators and unknown names.
std::optional<MenuItem> findMenuItem(std::string_view name);

// The ticks of the checkable items.
struct MenuTicks {
    bool Bestopponent1 = true;
    bool on1 = true;
    bool off1 = false;

    constexpr bool ticked(MenuItem item) const {
        switch (item) {
            case MenuItem::Bestopponent1:
                return Bestopponent1;
            case MenuItem::on1:
                return on1;
            case MenuItem::off1:
                return off1;
            default:
                return false;
        }
    }
};

// The rows marked checkable are the items that carry a tick.
static_assert([] {
    constexpr MenuTicks all{true, true, true};
    for (const MenuRow& row : menuRows)
        if (row.checkable != all.ticked(row.command)) return false;
    return true;
}());

}  // namespace volpara
