#include <gtest/gtest.h>

#include <cctype>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "state/map_catalogue.h"
#include "ui/dialog_layouts.h"
#include "ui/menu_layout.h"
#include "ui/new_game_dialog.h"

namespace volpara {
namespace {

// The names `volpara-cli menu NAME` accepts are a contract of the command line.
TEST(UiLayouts, MenuNamesFindTheirCommands) {
    const std::pair<const char*, MenuCommand> names[] = {
        {"New1", MenuCommand::NewGame},
        {"Open1", MenuCommand::OpenGame},
        {"Save1", MenuCommand::SaveGame},
        {"Saveas1", MenuCommand::SaveGameAs},
        {"Exit1", MenuCommand::Exit},
        {"New2", MenuCommand::NewStandingOrder},
        {"Delete1", MenuCommand::DeleteStandingOrder},
        {"DisplayChange1", MenuCommand::ShowStandingOrders},
        {"MarketShares1", MenuCommand::MarketShares},
        {"Bestopponent1", MenuCommand::StandingsOnOff},
        {"Highscore1", MenuCommand::HighScores},
        {"History1", MenuCommand::History},
        {"on1", MenuCommand::SoundOn},
        {"off1", MenuCommand::SoundOff},
        {"Contents1", MenuCommand::HelpContents},
        {"Info1", MenuCommand::Info},
    };
    for (const auto& [name, item] : names)
        EXPECT_EQ(findMenuCommand(name), item) << name;
    for (const char* name : {"Game1", "Help1", "N1", "N2", "new1", "", "None"})
        EXPECT_EQ(findMenuCommand(name), std::nullopt) << name;
}

// Two items of one menu with the same access key: the key reaches only the first.
TEST(UiLayouts, AccessKeysDifferWithinAMenuAndOnTheBar) {
    std::set<char> bar;
    std::set<char> menu;
    for (const MenuRow& row : menuRows) {
        const std::size_t amp = row.caption.find('&');
        // Has to come before the skip below: a menu title without an access key must still start
        // an empty set for its items.
        if (row.kind == MenuRowKind::Menu) menu.clear();
        // Passes over captions without a key and those whose & has no character after it, which
        // the next line would read.
        if (amp == std::string_view::npos || amp + 1 >= row.caption.size()) continue;
        // Lower-cased because &N and &n would be the same key to the user.
        const char key = static_cast<char>(std::tolower(row.caption[amp + 1]));
        std::set<char>& keys = row.kind == MenuRowKind::Menu ? bar : menu;
        EXPECT_TRUE(keys.insert(key).second) << row.name;
    }
}

TEST(UiLayouts, DialogsKeepTheirDesignedNamesAndNameTheirMapsFromTheCatalogue) {
    EXPECT_EQ(dialogLayout(DialogId::Standings).name, "ZwischenDialog");
    EXPECT_EQ(dialogLayout(DialogId::NewGame).name, "NGDialog");

    std::vector<std::string_view> choices;
    for (const DialogItem& item : newGameDialogLayout.items)
        if (item.kind == DialogItemKind::RadioButton) choices.push_back(dialogItemText(item));
    ASSERT_EQ(choices.size(), std::size_t{mapCount});
    for (int map = 1; map <= mapCount; ++map)
        EXPECT_EQ(choices[static_cast<std::size_t>(map - 1)], mapDefinition(map)->caption);
}

// Every front-end finds the new-game dialog's items by the binding's names: each must name an
// item of the layout of its kind, and the box that opens a field must be one of the ticks.
TEST(UiLayouts, NewGameBindingNamesItemsOfTheLayout) {
    const auto kindOf = [](std::string_view name) {
        for (const DialogItem& item : newGameDialogLayout.items)
            if (item.name == name) return std::optional<DialogItemKind>(item.kind);
        return std::optional<DialogItemKind>();
    };
    std::set<std::string_view> ticks;
    for (const NewGameCheckBox& box : newGameCheckBoxes) {
        EXPECT_EQ(kindOf(box.item), DialogItemKind::CheckBox) << box.item;
        ticks.insert(box.item);
    }
    for (const NewGameNameField& field : newGameNameFields) {
        EXPECT_EQ(kindOf(field.item), DialogItemKind::Edit) << field.item;
        EXPECT_EQ(field.openedBy.empty(), field.open == nullptr) << field.item;
        if (!field.openedBy.empty()) {
            EXPECT_TRUE(ticks.count(field.openedBy)) << field.item;
        }
    }
}

// "2-Spieler-Modus" opens the second name and closes it again; the first is always open.
TEST(UiLayouts, NewGameTicksOpenAndCloseTheSecondName) {
    NewGameDialogModel dialog;
    const NewGameNameField& first = newGameNameFields[0];
    const NewGameNameField& second = newGameNameFields[1];
    for (const bool two : {true, false}) {
        dialog.twoPlayers = two;
        followTicks(dialog);
        EXPECT_TRUE(isOpen(dialog, first));
        EXPECT_EQ(isOpen(dialog, second), two);
    }
}

}  // namespace
}  // namespace volpara
