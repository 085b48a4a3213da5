#include <gtest/gtest.h>

#include <cctype>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "state/map_catalogue.h"
#include "ui/dialog_layouts.h"
#include "ui/menu_layout.h"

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
        if (row.kind == MenuRowKind::Menu) menu.clear();
        if (amp == std::string_view::npos || amp + 1 >= row.caption.size()) continue;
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

}  // namespace
}  // namespace volpara
