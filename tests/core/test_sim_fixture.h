#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>

#include "recording_hooks.h"
#include "simulation/game.h"
#include "state/map_catalogue.h"

namespace volpara::test {

// A game on map 1 where nobody owns anything yet: names, demand and wage levels of the map,
// all standing orders free, the player in firm 0 alone. Tests give firms exactly the
// holdings their case needs.
class SimTest : public ::testing::Test {
  protected:
    Game game;
    GameState& s = game.state;
    RecordingHooks hooks;
    std::filesystem::path settingsPath;

    // Also called again by table tests, for a fresh game per row.
    void SetUp() override {
        s = GameState{};
        hooks.calls.clear();
        game.ui = UiFlags{};
        game.hooks = &hooks;
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        settingsPath =
            std::filesystem::temp_directory_path() /
            (std::string("volpara-sim-") + info->test_suite_name() + "-" + info->name() + ".ini");
        std::filesystem::remove(settingsPath);
        game.settings = SettingsFile(settingsPath.string());
        s.mapNumber = 1;
        loadMapNames(s);
        fillMonthNames(s);
        const MapDefinition& map = *mapDefinition(1);
        for (int k = 0; k < cityCount; ++k) {
            s.cityDemand[k] = map.rows[k].cityDemand;
            s.cityWages[k] = map.rows[k].cityWages;
        }
        s.monthCounter = 1;
        s.currentCompany = s.selectedCity = s.player1Company = s.player1City = 0;
        s.player2Company = s.player2City = -1;
        game.ui.showStandings = false;
        game.random.seed(1);
    }
    void TearDown() override { std::filesystem::remove(settingsPath); }

    // A firm as New game leaves it: founding brand at 3 x quality everywhere, a 1000-litre
    // brewery with its stock at home, the cash at home.
    void found(int c, float quality, float costFactor, Money cash) {
        s.brandQuality[c][0] = quality;
        s.brandCostFactor[c][0] = costFactor;
        for (int k = 0; k < cityCount; ++k)
            s.price[c][0][k] = 3 * quality;
        s.capacity[c][0][c] = 1000;
        s.stock[c][0][c] = 1000;
        s.money[c][c] = cash;
    }

    void giveAllFirmsTheirStart() {
        const MapDefinition& map = *mapDefinition(s.mapNumber);
        for (int c = 0; c < companyCount; ++c)
            found(c, map.rows[c].brandQuality, map.rows[c].brandCostFactor, 20000);
    }
};

// The first seed whose generator, drawn by `draws`, says yes: lets a test name the values of
// the draws it needs instead of hunting for a magic number.
inline std::uint32_t seedWhere(const std::function<bool(Random&)>& draws) {
    for (std::uint32_t seed = 0; seed < 10'000'000; ++seed) {
        Random r;
        r.seed(seed);
        if (draws(r)) return seed;
    }
    ADD_FAILURE() << "no seed found";
    return 0;
}

}  // namespace volpara::test
