#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "actions/action_panel.h"
#include "recording_hooks.h"
#include "state/map_catalogue.h"

namespace volpara::test {

// A running one-player game on map 1 as firm 0 in Lügstein (wages 1.25), its first brand
// only, nothing built yet; the strip shows the eight buttons.
class ActionsTest : public ::testing::Test {
  protected:
    ActionsTest() {
        game.hooks = &hooks;
        s.mapNumber = 1;
        loadMapNames(s);
        fillMonthNames(s);
        for (int k = 0; k < cityCount; ++k) {
            s.cityDemand[k] = mapCatalogue[0].rows[k].cityDemand;
            s.cityWages[k] = mapCatalogue[0].rows[k].cityWages;
        }
        s.brandQuality[0][0] = 1.25f;
        s.brandCostFactor[0][0] = 2.05f;
        s.monthCounter = 1;
        s.player2Company = -1;
        game.ui.gameRunning = true;
        game.random.seed(4711);
        panel.setActionMode(modeButtons);
        hooks.calls.clear();
    }

    Control& control(ControlId id) { return panel.controls()[id]; }
    void select(ControlId id, const std::string& entry) {
        ASSERT_TRUE(control(id).selectText(entry)) << entry;
    }
    void type(ControlId id, const std::string& text) { control(id).text = text; }
    // Opens a panel and forgets what opening it asked of the window.
    void open(ActionMode mode) {
        panel.setActionMode(mode);
        hooks.calls.clear();
    }
    std::vector<std::string> ok() {
        hooks.calls.clear();
        panel.confirm();
        return hooks.calls;
    }
    static std::string warning(const std::string& text) {
        return "message warning \"\" \"" + text + "\"";
    }

    Game game;
    GameState& s = game.state;
    RecordingHooks hooks;
    ActionPanel panel{game};
};

}  // namespace volpara::test
