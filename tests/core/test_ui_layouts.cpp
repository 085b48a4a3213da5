/*
 * Checks the fixed tables behind the menu and the dialogs, and the lookups by name. The menu is a
 * flat list of rows in which a row of kind Menu opens a new menu and the rows after it belong to
 * that menu. The new-game dialog must offer one radio button per map, captioned as in the map
 * catalogue.
 */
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
    const std::pair<const char*, MenuItem> names[] = {
        {"New1", MenuItem::New1},
        {"Open1", MenuItem::Open1},
        {"Save1", MenuItem::Save1},
        {"Saveas1", MenuItem::Saveas1},
        {"Exit1", MenuItem::Exit1},
        {"New2", MenuItem::New2},
        {"Delete1", MenuItem::Delete1},
        {"DisplayChange1", MenuItem::DisplayChange1},
        {"MarketShares1", MenuItem::MarketShares1},
        {"Bestopponent1", MenuItem::Bestopponent1},
        {"Highscore1", MenuItem::Highscore1},
        {"on1", MenuItem::on1},
        {"off1", MenuItem::off1},
        {"Contents1", MenuItem::Contents1},
        {"Info1", MenuItem::Info1},
    };
    for (const auto& [name, item] : names)
        EXPECT_EQ(findMenuItem(name), item) << name;
    // Matching is exact, so the lower-case "new1" must miss, and names that are not commands give
    // an empty result rather than some default item.
    for (const char* name : {"Game1", "Help1", "N1", "N2", "new1", "", "None"})
        EXPECT_EQ(findMenuItem(name), std::nullopt) << name;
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

TEST(UiLayouts, DialogsAreFoundByNameAndNameTheirMapsFromTheCatalogue) {
    for (const DialogLayout* dialog : dialogLayouts)
        EXPECT_EQ(findDialogLayout(dialog->name), dialog);
    EXPECT_EQ(findDialogLayout("Form1"), nullptr);

    std::vector<std::string_view> choices;
    for (const DialogItem& item : newGameDialogLayout.items)
        if (item.kind == DialogItemKind::RadioButton) choices.push_back(dialogItemText(item));
    // Must hold before the loop, which indexes choices by map number; maps count from 1, so map 1
    // is choices[0].
    ASSERT_EQ(choices.size(), std::size_t{mapCount});
    for (int map = 1; map <= mapCount; ++map)
        EXPECT_EQ(choices[static_cast<std::size_t>(map - 1)], mapDefinition(map)->caption);
}

}  // namespace
}  // namespace volpara
