#pragma once

#include <array>
#include <optional>
#include <string_view>

#include "state/language.h"

namespace volpara {

// The commands of the menu bar, by what they do; the menu table gives each its item's name.
// None stands in the rows that are no command: the menu titles and the separators.
enum class MenuCommand {
    None,
    NewGame,
    OpenGame,
    SaveGame,
    SaveGameAs,
    Exit,
    NewStandingOrder,
    DeleteStandingOrder,
    ShowStandingOrders,
    MarketShares,
    StandingsOnOff,  // "Zwischenstand": the standings after each month, or not
    HighScores,
    SoundOn,
    SoundOff,
    HelpContents,
    Info,
    History,  // "Verlauf": the charts of the months gone by
};
inline constexpr MenuCommand firstMenuCommand = MenuCommand::NewGame;
inline constexpr MenuCommand lastMenuCommand = MenuCommand::History;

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
    MenuCommand command;
    // The item carries a tick; MenuTicks::ticked says whether it shows.
    bool checkable;
};

// clang-format off
inline constexpr std::array<MenuRow, 23> menuRows = {{
    {MenuRowKind::Menu,       "Game1",           N_("&Spiel"),            MenuCommand::None,                 false},
    {MenuRowKind::Command,    "New1",            N_("&Neu"),              MenuCommand::NewGame,              false},
    {MenuRowKind::Command,    "Open1",           N_("Ö&ffnen"),           MenuCommand::OpenGame,             false},
    {MenuRowKind::Command,    "Save1",           N_("&Speichern"),        MenuCommand::SaveGame,             false},
    {MenuRowKind::Command,    "Saveas1",         N_("Speichern &als..."), MenuCommand::SaveGameAs,           false},
    {MenuRowKind::Command,    "Exit1",           N_("&Ende"),             MenuCommand::Exit,                 false},
    {MenuRowKind::Menu,       "Standingorders1", N_("&Daueraufträge"),    MenuCommand::None,                 false},
    {MenuRowKind::Command,    "New2",            N_("&Neu"),              MenuCommand::NewStandingOrder,     false},
    {MenuRowKind::Command,    "Delete1",         N_("Löschen"),           MenuCommand::DeleteStandingOrder,  false},
    {MenuRowKind::Command,    "DisplayChange1",  N_("Anzeigen"),          MenuCommand::ShowStandingOrders,   false},
    {MenuRowKind::Menu,       "Statistics1",     N_("S&tatistik"),        MenuCommand::None,                 false},
    {MenuRowKind::Command,    "MarketShares1",   N_("&Marktanteile"),     MenuCommand::MarketShares,         false},
    {MenuRowKind::Command,    "Bestopponent1",   N_("&Zwischenstand"),    MenuCommand::StandingsOnOff,       true},
    {MenuRowKind::Separator,  "N1",              "",                      MenuCommand::None,                 false},
    {MenuRowKind::Command,    "Highscore1",      N_("&Bestenliste"),      MenuCommand::HighScores,           false},
    {MenuRowKind::Command,    "History1",        N_("&Verlauf"),          MenuCommand::History,              false},
    {MenuRowKind::Menu,       "Sound1",          N_("S&ound"),            MenuCommand::None,                 false},
    {MenuRowKind::Command,    "on1",             N_("an"),                MenuCommand::SoundOn,              true},
    {MenuRowKind::Command,    "off1",            N_("aus"),               MenuCommand::SoundOff,             true},
    {MenuRowKind::Menu,       "Help1",           N_("&Hilfe"),            MenuCommand::None,                 false},
    {MenuRowKind::Command,    "Contents1",       N_("&Inhalt"),           MenuCommand::HelpContents,         false},
    {MenuRowKind::Separator,  "N2",              "",                      MenuCommand::None,                 false},
    {MenuRowKind::Command,    "Info1",           N_("Inf&o"),             MenuCommand::Info,                 false},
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
    for (int item = static_cast<int>(firstMenuCommand); item <= static_cast<int>(lastMenuCommand);
         ++item) {
        int rows = 0;
        for (const MenuRow& row : menuRows)
            rows += row.kind == MenuRowKind::Command && static_cast<int>(row.command) == item;
        if (rows != 1) return false;
    }
    return true;
}());

// The command of a Command row by its name; nothing for titles, separators and unknown names.
std::optional<MenuCommand> findMenuCommand(std::string_view name);

// The ticks of the checkable items.
struct MenuTicks {
    bool standings = true;
    bool soundOn = true;
    bool soundOff = false;

    constexpr bool ticked(MenuCommand item) const {
        switch (item) {
            case MenuCommand::StandingsOnOff:
                return standings;
            case MenuCommand::SoundOn:
                return soundOn;
            case MenuCommand::SoundOff:
                return soundOff;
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
