/*
 * Covers how a firm is valued, when it is bankrupt, how a victory is scored and what is cleared
 * when a firm or the whole game ends. The value is the basis: bankruptcy is a value below zero,
 * and the points include a share of it. The tests write holdings into the state, call one function
 * and compare the state, the recorded sounds and messages, and the high score in the settings
 * file. Tables call SetUp for every row, which also deletes that file, so no row sees the results
 * of an earlier one.
 */
#include <gtest/gtest.h>

#include <limits>

#include "simulation/outcome.h"
#include "test_sim_fixture.h"

namespace volpara {
namespace {

class OutcomeTest : public test::SimTest {};

TEST_F(OutcomeTest, CompanyValue) {
    const int c = 5;
    EXPECT_EQ(companyValue(s, c), 0);
    // A warehouse, breweries of 1000 and 3000 litres, balances of -20000 in all.
    s.hasWarehouse[c][1] = true;
    // With the 15000 that the bankruptcy table below shows for a 1000-litre brewery, the warehouse
    // and the larger brewery make up 42000: 15000 + 42000 - 20000 = 37000. One more litre then
    // adds 11.
    s.capacity[c][0][2] = 1000;
    s.capacity[c][2][7] = 3000;
    s.money[c][2] = -25000;
    s.money[c][9] = 5000;
    s.stock[c][0][2] = 9999;                // stock,
    s.underConstruction[c][1][3][0] = 500;  // construction
    s.brandQuality[c][1] = 1.0f;            // and brands count for nothing
    EXPECT_EQ(companyValue(s, c), 37000);
    s.capacity[c][0][2] = 1001;
    EXPECT_EQ(companyValue(s, c), 37011);
}

// Bankrupt exactly when the value is below zero, whatever shortcut decides it.
TEST_F(OutcomeTest, BankruptWhenTheValueIsBelowZero) {
    struct Case {
        Money home;
        Money elsewhere;
        int capacity;  // at home
        bool bankrupt;
    };
    // Rows come in pairs around zero. A 1000-litre brewery offsets 15000 of debt, so -15000 is
    // still solvent and -15000.01 is not. Debt in one city is offset by cash in another: 20000 -
    // 35000.5 + 15000 = -0.5 is bankrupt. A NaN balance compares false with zero and so never
    // counts as bankrupt.
    const Case cases[] = {
        {0, 0, 0, false},
        {-0.0L, 0, 0, false},
        {0, -0.01L, 0, true},
        {-14999, 0, 1000, false},
        {-15000, 0, 1000, false},
        {-15000.01L, 0, 1000, true},
        {0, -7000, 1000, false},
        {20000, -30000, 1000, false},
        {20000, -35000.5L, 1000, true},
        {30000, -14999.5L, 0, false},
        {30000, -15000, 0, false},
        {10000, -10000.5L, 0, true},
        {std::numeric_limits<Money>::quiet_NaN(), -1e9L, 0, false},
    };
    for (const Case& row : cases) {
        SetUp();
        s.money[3][3] = row.home;
        s.money[3][8] = row.elsewhere;
        s.capacity[3][0][3] = row.capacity;
        EXPECT_EQ(isBankrupt(s, 3), row.bankrupt)
            << static_cast<double>(row.home) << " " << static_cast<double>(row.elsewhere);
        // Ties the answer to the full valuation, so a shortcut that disagrees with it fails even
        // if the table were edited to match.
        EXPECT_EQ(isBankrupt(s, 3), companyValue(s, 3) < 0);
    }
}

TEST_F(OutcomeTest, VictoryPoints) {
    struct Case {
        int month;
        Money value;
        int points;
    };
    // Two points for each month before month 200, and one for each full 10000 of value: month 50
    // with 500000 gives 300 + 50. Months after 200 subtract nothing, the fraction is dropped
    // (99999.99 gives 9), and a negative value does subtract: 398 - 5 = 393.
    const Case cases[] = {
        {50, 500000, 350}, {200, 100000, 10}, {250, 99999.99L, 9}, {199, 0, 2}, {1, -50000, 393}};
    for (const Case& row : cases) {
        SetUp();
        s.monthCounter = row.month;
        s.money[0][4] = row.value;
        EXPECT_EQ(victoryPoints(s, 0), row.points) << "month " << row.month;
    }
}

TEST_F(OutcomeTest, BankruptcyClearsTheFirmButNotItsNamesOrPipeline) {
    const int c = 7;
    s.hasWarehouse[c][2] = true;
    s.money[c][2] = -90000;
    s.capacity[c][1][2] = 4000;
    s.stock[c][1][2] = 4000;
    s.price[c][1][2] = 2.5f;
    s.lastSupply[c][1][2] = 4000;
    s.lastSales[c][1][2] = 100;
    s.productionCost[c][1][2] = 8000;
    s.brandQuality[c][1] = 1.1f;
    s.brandCostFactor[c][1] = 2.1f;
    s.standingOrders[c][9] = {orderMoney, 1, 2, 3};
    s.underConstruction[c][1][2] = {1, 2, 3};
    s.brandOfferUsed[c] = true;
    s.money[c + 1][2] = 777;
    // Taken before the call and then changed only where clearing is expected. Comparing whole
    // states thus also proves that the pipeline, the used brand offer and the neighbour's 777 stay
    // untouched.
    GameState expected = s;
    declareBankrupt(game, c);
    expected.hasWarehouse[c][2] = false;
    expected.money[c][2] = 0;
    expected.capacity[c][1][2] = expected.stock[c][1][2] = 0;
    expected.price[c][1][2] = 0;
    expected.lastSupply[c][1][2] = expected.lastSales[c][1][2] = 0;
    expected.productionCost[c][1][2] = 0;
    expected.brandQuality[c][1] = expected.brandCostFactor[c][1] = 0;
    // Only the kind is reset. The order's other three numbers keep their old values, and the full
    // comparison depends on that.
    expected.standingOrders[c][9].kind = orderFree;
    EXPECT_EQ(s, expected);
    EXPECT_EQ(
        hooks.calls,
        (std::vector<std::string>{
            "sound 11", "message warning \"Bankrott!\" \"Wolfram Lupp's Firma ist Pleite!\""}));
}

TEST_F(OutcomeTest, BankruptPlayerHandsTheGameToTheOther) {
    struct Case {
        int bankrupt;
        int current;
        int selected;
    };
    // Either player can be the loser. The other one takes over with the city stored for him, and
    // two-player mode ends.
    for (const Case row : {Case{2, 6, 8}, Case{6, 2, 4}}) {
        SetUp();
        s.twoPlayerMode = true;
        s.player1Company = 2;
        s.player1City = 4;
        s.player2Company = 6;
        s.player2City = 8;
        s.currentCompany = row.bankrupt;
        declareBankrupt(game, row.bankrupt);
        EXPECT_FALSE(s.twoPlayerMode);
        EXPECT_EQ(s.currentCompany, row.current);
        EXPECT_EQ(s.selectedCity, row.selected);
        EXPECT_EQ(s.player1Company, 2);  // the firm stays human
        EXPECT_EQ(s.player2Company, 6);
    }
}

// The high score is kept per map and replaced only by a strictly better result.
TEST_F(OutcomeTest, VictoryOfThePlayerEntersTheHighScore) {
    struct Case {
        int map;
        int previousBest;  // 0: none
        int points;
        bool newBest;
    };
    const Case cases[] = {
        {1, 0, 350, true}, {1, 350, 350, false}, {1, 350, 351, true}, {2, 350, 351, true}};
    for (const Case& row : cases) {
        SetUp();
        s.mapNumber = row.map;
        loadMapNames(s);
        s.companyName[4] = "Else";
        s.currentCompany = s.player1Company = 4;
        // Turns the wanted points into a month: 351 / 2 = 175 gives month 25, which scores 2 x 175
        // = 350. The odd point comes from 10000 in cash on the next line.
        s.monthCounter = 200 - row.points / 2;
        if (row.points % 2) s.money[4][0] = 10000;
        if (row.previousBest) {
            // The old best is always stored for map 1. The row on map 2 therefore has no earlier
            // score of its own and must leave the 350 of map 1 alone.
            game.settings.writeString("High", "Punkte1", std::to_string(row.previousBest));
            game.settings.writeString("High", "map1", "Alt aus Alt");
        }
        s.capacity[4][0][4] = 1000;
        // The points must come from the month and the extra 10000 alone, so the brewery is
        // cancelled out by debt. The firm still owns something that the victory has to clear.
        s.money[4][4] = -15000;  // the brewery's 15000 and nothing else
        declareVictory(game, 4);
        SCOPED_TRACE(testing::Message() << "map " << row.map << " best " << row.previousBest
                                        << " points " << row.points);
        std::vector<std::string> expected = {
            "sound 6",
            "message warning \"SIEG!\" \"Gratulation, Sie haben das Spiel gewonnen und " +
                std::to_string(row.points) + " Punkte erreicht!\""};
        // The high score message follows the congratulation, and an equal score does not bring it
        // up.
        if (row.newBest) expected.push_back("message warning \"\" \"Neuer Highscore!\"");
        EXPECT_EQ(hooks.calls, expected);
        const std::string pointsKey = "Punkte" + std::to_string(row.map);
        const std::string nameKey = "map" + std::to_string(row.map);
        if (row.newBest) {
            EXPECT_EQ(game.settings.readInt("High", pointsKey, -1), row.points);
            // The city is the one with the firm's own index, 4, although SetUp left city 0
            // selected.
            EXPECT_EQ(game.settings.readString("High", nameKey, "", 60),
                      "Else aus " + s.cityName[4]);
        }
        // Map 1 must still hold what it held before, or nothing, which reads back as the default
        // -1. Only a new best on map 1 itself is excluded.
        if (!row.newBest || row.map != 1) {
            EXPECT_EQ(game.settings.readInt("High", "Punkte1", -1),
                      row.previousBest ? row.previousBest : -1);
        }
        EXPECT_EQ(companyValue(s, 4), 0);
    }
}

TEST_F(OutcomeTest, VictoryOfAComputerFirmLeavesTheHighScore) {
    // The winner is not the player, who runs firm 0, so the other message appears and no score is
    // entered. The player's brewery is there to show that the losers are cleared too.
    s.money[3][3] = 1e9L;
    s.capacity[0][0][0] = 1000;
    s.standingOrders[0][0] = {orderMoney, 0, 1, 5};
    s.underConstruction[0][0][0] = {0, 0, 100};
    declareVictory(game, 3);
    EXPECT_EQ(hooks.calls,
              (std::vector<std::string>{"sound 6",
                                        "message warning \"Leider verloren...\" \"Der Spieler "
                                        "Kapitän Lenz hat das Spiel gewonnen!\""}));
    EXPECT_EQ(game.settings.readInt("High", "Punkte1", -1), -1);
    // Nobody owns anything; orders, pipeline and names stay.
    for (int c = 0; c < companyCount; ++c)
        EXPECT_EQ(companyValue(s, c), 0);
    EXPECT_EQ(s.standingOrders[0][0].kind, orderMoney);
    EXPECT_EQ(s.underConstruction[0][0][0][2], 100);
    EXPECT_EQ(s.companyName[3], "Kapitän Lenz");
}

}  // namespace
}  // namespace volpara
