/*
 * Checks how the choices made in the new-game dialog become a running game. A shared fixture holds
 * the dialog model, the game state, the UI flags, the random generator and a settings file in a
 * temporary folder; a test fills in the dialog, calls start() and then inspects the state and the
 * stored names. Firms are drawn at random, so tests that need a given firm first search for a seed
 * whose first draws produce it. The last test leaves start() out and checks how the dialog is
 * filled from the settings.
 */
#include <gtest/gtest.h>

#include <functional>

#include "setup/new_game.h"
#include "state/map_catalogue.h"
#include "test_setup_temp_dir.h"
#include "ui/new_game_dialog.h"

namespace volpara {
namespace {

using test::readBytes;
using test::TempDir;
using test::writeBytes;

// A seed whose first draws of random(10) satisfy `wanted`.
std::uint32_t findSeed(const std::function<bool(Random&)>& wanted) {
    // The search has no upper bound, so a condition that no seed meets would hang the test.
    // Conditions on several draws join them with &&, which evaluates left to right and so takes
    // the draws in sequence.
    for (std::uint32_t seed = 1;; ++seed) {
        Random r;
        r.seed(seed);
        if (wanted(r)) return seed;
    }
}

class NewGameTest : public ::testing::Test {
  protected:
    void SetUp() override {
        fillMonthNames(state);
        dialog.playerOneName = "Hans";
    }
    // Seeding comes first so that the draws inside startNewGame begin exactly where findSeed
    // looked; an extra draw in between would pick other firms. The state is not reset between
    // calls, so a second start() in one test also runs over the game before it.
    void start(std::uint32_t seed) {
        random.seed(seed);
        const NewGameOptions options = newGameOptions(dialog);
        startNewGame(state, ui, random, options);
        rememberPlayerNames(options, settings);
    }

    // Members are initialised in the order of declaration: dir must exist before settingsPath asks
    // it for a name, and settings needs that path. Being first, dir is also destroyed last.
    TempDir dir;
    const std::string settingsPath = dir.file("volpara!.ini");
    SettingsFile settings{settingsPath};
    GameState state;
    UiFlags ui;
    Random random;
    NewGameDialogModel dialog;
};

TEST_F(NewGameTest, OnePlayerStartsInTheHomeCityOfTheDrawnFirm) {
    // Leftovers of an earlier game that a new one must clear.
    state.money[3][7] = 99;
    state.capacity[5][1][2] = 500;
    state.underConstruction[5][0][5][2] = 300;
    state.standingOrders[5][9].kind = 2;
    state.hasWarehouse[1][1] = true;
    state.brandOfferUsed[4] = true;
    state.brandQuality[5][2] = 1.5f;

    dialog.map = 3;
    // Blanks and tabs at both ends are trimmed while the two blanks inside stay, which gives "Hans
    // Meier".
    dialog.playerOneName = "  Hans  Meier \t";
    // With one player this name must not be stored, so reading Spieler2 below yields the fallback
    // "-".
    dialog.playerTwoName = "Ignored";
    start(findSeed([](Random& r) { return r(10) == 5; }));

    EXPECT_TRUE(ui.gameRunning);
    EXPECT_EQ(state.mapNumber, 3);
    EXPECT_FALSE(state.twoPlayerMode);
    EXPECT_TRUE(state.buildTimesEnabled);
    EXPECT_TRUE(state.eventsEnabled);
    EXPECT_EQ(state.monthCounter, 1);
    EXPECT_EQ(state.currentCompany, 5);
    EXPECT_EQ(state.selectedCity, 5);
    EXPECT_EQ(state.player1Company, 5);
    EXPECT_EQ(state.player1City, 5);
    EXPECT_EQ(state.player2Company, -1);
    EXPECT_EQ(state.player2City, -1);
    EXPECT_EQ(state.companyName[5], "Hans  Meier");
    // Map numbers count from 1 and the catalogue from 0, so map 3 is mapCatalogue[2]. Firm 4
    // belongs to the computer and keeps its catalogue name.
    EXPECT_EQ(state.companyName[4], std::string(mapCatalogue[2].rows[4].companyName));
    EXPECT_EQ(state.cityName[5], "Ankerfeld");
    EXPECT_EQ(state.brandQuality[5][0], 1.20f);
    EXPECT_EQ(state.cityDemand[5], 35000);
    EXPECT_EQ(state.cityWages[0], 1.30f);

    for (int c = 0; c < companyCount; ++c) {
        EXPECT_FALSE(state.brandOfferUsed[c]);
        EXPECT_EQ(state.brandQuality[c][1], 0.0f);
        EXPECT_EQ(state.brandQuality[c][2], 0.0f);
        // A firm's home city has the same index as the firm, hence c twice: slot 0 in city c is
        // the one place where a new firm has capacity.
        EXPECT_EQ(state.capacity[c][0][c], 1000);
        EXPECT_EQ(state.stock[c][0][c], 1000);
        for (int k = 0; k < cityCount; ++k) {
            EXPECT_EQ(state.price[c][0][k], 3 * state.brandQuality[c][0]);
            EXPECT_EQ(state.money[c][k], k == c ? 20000 : 0) << c << " " << k;
            EXPECT_FALSE(state.hasWarehouse[c][k]);
            EXPECT_EQ(state.standingOrders[c][k].kind, orderFree);
            for (int b = 0; b < brandSlots; ++b) {
                if (b != 0 || k != c) {
                    EXPECT_EQ(state.capacity[c][b][k], 0);
                }
                EXPECT_EQ(state.underConstruction[c][b][k], (std::array<int, 3>{}));
            }
        }
    }
    EXPECT_FLOAT_EQ(state.price[5][0][0], 3.6f);
    EXPECT_EQ(
        takeoverMessages(state),
        std::vector<std::string>{"Sie übernehmen die Ankerfelder Premium-Brauerei in Ankerfeld"});
    EXPECT_EQ(settings.readString("Namen", "Spieler1", "", 60), "Hans  Meier");
    EXPECT_EQ(settings.readString("Namen", "Spieler2", "-", 60), "-");
}

TEST_F(NewGameTest, ProModeStrengthensOnlyTheComputerFirms) {
    dialog.proMode = true;
    dialog.twoPlayers = true;
    // The seed is arbitrary, because the loop reads the drawn firms back from the state instead of
    // expecting certain ones.
    start(1);
    for (int c = 0; c < companyCount; ++c) {
        const bool human = c == state.player1Company || c == state.player2Company;
        EXPECT_EQ(state.money[c][c], human ? 20000 : 150000) << c;
        for (int k = 0; k < cityCount; ++k)
            EXPECT_EQ(state.hasWarehouse[c][k], human ? 0 : 1);
    }
}

TEST_F(NewGameTest, TwoPlayersGetDifferentFirmsAndPlayerOneTheLowerOne) {
    dialog.twoPlayers = true;
    dialog.playerOneName = "Erster";
    dialog.playerTwoName = "Zweite Spielerin";
    // Each case fixes the raw draws. 7 then 3 is put in ascending order, so player one gets firm
    // 3. In 6, 6, 1 the repeated 6 is discarded, 1 is taken instead, and the pair is sorted to 1
    // and 6.
    const struct {
        const char* what;
        std::function<bool(Random&)> draws;
        int player1;
        int player2;
    } cases[] = {
        {"swapped", [](Random& r) { return r(10) == 7 && r(10) == 3; }, 3, 7},
        {"in order", [](Random& r) { return r(10) == 2 && r(10) == 8; }, 2, 8},
        {"drawn again", [](Random& r) { return r(10) == 6 && r(10) == 6 && r(10) == 1; }, 1, 6},
    };
    for (const auto& c : cases) {
        start(findSeed(c.draws));
        SCOPED_TRACE(c.what);
        EXPECT_EQ(state.player1Company, c.player1);
        EXPECT_EQ(state.player2Company, c.player2);
        EXPECT_EQ(state.player1City, c.player1);
        EXPECT_EQ(state.player2City, c.player2);
        EXPECT_EQ(state.currentCompany, c.player1);
        EXPECT_EQ(state.selectedCity, c.player1);
        EXPECT_EQ(state.companyName[c.player1], "Erster");
        EXPECT_EQ(state.companyName[c.player2], "Zweite Spielerin");
        const std::vector<std::string> expected = {
            "Erster übernimmt die " + state.brandName[c.player1][0] + "-Brauerei in " +
                state.cityName[c.player1],
            "Zweite Spielerin übernimmt die " + state.brandName[c.player2][0] + "-Brauerei in " +
                state.cityName[c.player2]};
        EXPECT_EQ(takeoverMessages(state), expected);
    }
    EXPECT_EQ(settings.readString("Namen", "Spieler2", "", 30), "Zweite Spielerin");
}

TEST_F(NewGameTest, ABlankNameKeepsTheDefaultAndTheStoredName) {
    writeBytes(settingsPath, "[Namen]\r\nSpieler1=Alt\r\n");
    dialog.playerOneName = " \t\r\n ";
    start(3);
    EXPECT_EQ(state.companyName[state.player1Company],
              std::string(mapCatalogue[0].rows[state.player1Company].companyName));
    // Comparing raw bytes shows that the file was not even rewritten with an empty name.
    EXPECT_EQ(readBytes(settingsPath), "[Namen]\r\nSpieler1=Alt\r\n");
}

TEST_F(NewGameTest, TypedNamesAreReadToFiftyNineCharacters) {
    // In UTF-8 "ä" takes two bytes, so the limit has to count characters: 59 of them are 118
    // bytes, and a cut at 59 bytes would split one in half.
    std::string typed;
    for (int i = 0; i < 70; ++i)
        typed += "ä";
    dialog.playerOneName = typed;
    start(3);
    std::string expected;
    for (int i = 0; i < 59; ++i)
        expected += "ä";
    EXPECT_EQ(state.companyName[state.player1Company], expected);
}

TEST_F(NewGameTest, PrepareShowsStoredNamesAndResetsTheDefaults) {
    writeBytes(settingsPath,
               "[Namen]\r\nSpieler1=" + std::string(40, 'a') + "\r\nSpieler2=Bea\r\n");
    // A fresh model drops the "Hans" from SetUp, so the names seen below can only come from the
    // settings.
    dialog = NewGameDialogModel{};
    dialog.map = 3;
    dialog.buildTimes = false;
    dialog.events = false;
    dialog.proMode = true;
    dialog.twoPlayers = true;
    prepareNewGameDialog(dialog, settings);
    // The dialog shows 29 characters of the 40 stored.
    EXPECT_EQ(dialog.playerOneName, std::string(29, 'a'));
    EXPECT_EQ(dialog.playerTwoName, "Bea");
    EXPECT_EQ(dialog.map, 1);
    EXPECT_TRUE(dialog.buildTimes);
    EXPECT_TRUE(dialog.events);
    EXPECT_TRUE(dialog.proMode);
    EXPECT_TRUE(dialog.twoPlayers);
    EXPECT_TRUE(dialog.playerTwoNameEnabled);

    dialog.twoPlayers = false;
    // Without stored names the second call must empty both fields, although they still hold the
    // names from the first.
    SettingsFile none(dir.file("missing.ini"));
    prepareNewGameDialog(dialog, none);
    EXPECT_EQ(dialog.playerOneName, "");
    EXPECT_EQ(dialog.playerTwoName, "");
    EXPECT_FALSE(dialog.playerTwoNameEnabled);
}

}  // namespace
}  // namespace volpara
