/*
 * Follows a press of the end-turn button through endTurn, in one- and two-player games. The
 * presser is checked first for bankruptcy and then for victory. If the game goes on, the press
 * either hands over to player two or runs the computer firms, the market and the settlement, and
 * then starts the next player's turn. The recorded hook calls show the order of these steps, and
 * the month counter shows whether a month was played. Sales and balances are set beforehand
 * because the checks look at the state as it is when the button is pressed.
 */
#include <gtest/gtest.h>

#include <climits>

#include "simulation/outcome.h"
#include "simulation/turn.h"
#include "test_sim_fixture.h"

namespace volpara {
namespace {

// Map 1's ten cities ask for 114000 litres a month; 60 % is 68400.
constexpr int winningSales = 68400;

class TurnTest : public test::SimTest {
  protected:
    // The base SetUp has to come first: it replaces the whole state, which would wipe the firms'
    // holdings, and it switches the standings off. Each firm then has 20000 in cash and a brewery
    // worth 15000, so its value is 35000.
    void SetUp() override {
        SimTest::SetUp();
        giveAllFirmsTheirStart();
        game.ui.showStandings = true;
    }
    // Player one is always the one to press first. A test of player two's press has to change the
    // current firm and city afterwards.
    void twoPlayers(int first, int firstCity, int second, int secondCity) {
        s.twoPlayerMode = true;
        s.player1Company = first;
        s.player1City = firstCity;
        s.player2Company = second;
        s.player2City = secondCity;
        s.currentCompany = first;
        s.selectedCity = firstCity;
    }
    // Last month's sales, spread over the firm's cells.
    void sold(int c, int litres) {
        // Two brands in two cities, so the share has to be summed over the firm's cells. The
        // second half takes the odd litre: 68399 is split into 34199 and 34200. The modulo brings
        // the last firm back to city 0.
        s.lastSales[c][0][c] = litres / 2;
        s.lastSales[c][1][(c + 1) % cityCount] = litres - litres / 2;
    }
    // One cent more debt than the 1000-litre brewery is worth, so the value is -0.01. The starting
    // cash is overwritten, not reduced.
    void goBankrupt(int c) { s.money[c][c] = -15000.01L; }
    // Can be built after the turn as well, because a bankrupt firm keeps its name.
    const std::string bankruptMessage(int c) {
        return "message warning \"Bankrott!\" \"" + s.companyName[c] + "'s Firma ist Pleite!\"";
    }
};

TEST(MarketShare, RoundedToFloatBeforeTheTest) {
    struct Case {
        int sold;
        int demand;
        float share;
    };
    // 59999999 of 100 million is 59.999999 %, which as a float is 60.
    const Case cases[] = {{68400, 114000, 60.0f},
                          {68399, 114000, 59.999123f},
                          {59999999, 100000000, 60.0f},
                          {5, 0, 0.0f}};
    // A fresh state has no other demand or sales, so the row's two numbers are the whole market.
    // Without any demand the share is 0 instead of a division by zero.
    for (const Case& row : cases) {
        GameState s;
        s.cityDemand[4] = row.demand;
        s.lastSales[2][1][7] = row.sold;
        EXPECT_FLOAT_EQ(marketShare(s, 2, totalDemand(s)), row.share) << row.sold;
    }
    GameState s;
    s.cityDemand[4] = 100000000;
    s.lastSales[2][1][7] = 59999999;
    // The float comparison in the loop tolerates tiny differences and would accept a value just
    // under 60. The victory limit needs this strict check.
    EXPECT_GE(marketShare(s, 2, totalDemand(s)), 60.0f);
}

TEST_F(TurnTest, OnePlayerMonth) {
    s.brandOfferUsed[4] = true;
    // The firm has 20000, so the order cannot be carried out. Its message comes after the caption,
    // which shows that orders run at the start of the new turn, once the month is over.
    s.standingOrders[0][0] = {orderMoney, 0, 1, 1000000};  // fails: one message
    endTurn(game);
    EXPECT_EQ(s.monthCounter, 2);
    EXPECT_FALSE(s.brandOfferUsed[4]);
    EXPECT_EQ(s.lastSupply[0][0][0], 1000);  // the market ran
    // Without a warehouse, leftovers are thrown away and the 1000-litre brewery fills the stock
    // again, whatever was sold.
    EXPECT_EQ(s.stock[0][0][0], 1000);       // and the month was settled
    EXPECT_EQ(
        hooks.calls,
        (std::vector<std::string>{
            "sound 1", "caption",
            "message warning \"Zu wenig Geld!\" \"Ausführung von Auftrag Nr.1 nicht möglich!\"",
            "standings", "invalidate"}));

    hooks.calls.clear();
    game.ui.showStandings = false;
    endTurn(game);
    EXPECT_EQ(s.monthCounter, 3);
    EXPECT_EQ(hooks.calls.back(), "invalidate");
    EXPECT_EQ(std::count(hooks.calls.begin(), hooks.calls.end(), "standings"), 0);

    // The counter stays at its maximum, since adding one would overflow a signed int.
    s.monthCounter = INT_MAX;  // only an edited file gets here
    endTurn(game);
    EXPECT_EQ(s.monthCounter, INT_MAX);
}

// Player one's press starts player two's turn without a month; player two's press runs the
// month and starts player one's. Each turn start advances only that player's pipeline and
// runs only that player's orders.
TEST_F(TurnTest, TwoPlayersHandOverAndThenRunTheMonth) {
    twoPlayers(2, 2, 6, 6);
    s.buildTimesEnabled = true;
    s.selectedCity = 9;
    for (int c : {2, 6}) {
        // The 500 litres are in the stage delivered next, so a single turn start raises the
        // capacity from 1000 to 1500. The delivery thus marks whose turn has started.
        s.underConstruction[c][0][c] = {500, 0, 0};
        s.money[c][3] = 100;
        s.standingOrders[c][0] = {orderMoney, 3, 4, 100};
    }
    endTurn(game);
    EXPECT_EQ(s.monthCounter, 1);
    EXPECT_EQ(s.currentCompany, 6);
    EXPECT_EQ(s.selectedCity, 6);
    // Player one's view of city 9 is stored when he hands over and comes back at his next turn, as
    // line by line the second press confirms.
    EXPECT_EQ(s.player1City, 9);
    EXPECT_EQ(s.capacity[6][0][6], 1500);
    EXPECT_EQ(s.capacity[2][0][2], 1000);
    // Of the 100 sent from city 3 to city 4, 95 arrive. Firm 2 has the same order, but its money
    // stays put until its own turn starts.
    EXPECT_EQ(s.money[6][4], 95);
    EXPECT_EQ(s.money[2][4], 0);
    EXPECT_EQ(hooks.calls,
              (std::vector<std::string>{"sound 1", "caption", "standings", "invalidate"}));

    hooks.calls.clear();
    s.selectedCity = 1;
    endTurn(game);
    EXPECT_EQ(s.monthCounter, 2);
    EXPECT_EQ(s.currentCompany, 2);
    EXPECT_EQ(s.selectedCity, 9);
    EXPECT_EQ(s.player2City, 1);
    EXPECT_EQ(s.capacity[2][0][2], 1500);
    EXPECT_EQ(s.capacity[6][0][6], 1500);
    EXPECT_EQ(s.money[2][4], 95);
    EXPECT_EQ(hooks.calls,
              (std::vector<std::string>{"sound 1", "caption", "standings", "invalidate"}));
}

TEST_F(TurnTest, EventAtTheHandoverStrikesPlayerTwo) {
    twoPlayers(1, 1, 8, 8);
    s.eventsEnabled = true;
    int amount = 0;
    int city = 0;
    // Repeats the draws of the event in the order in which the turn makes them. A handover plays
    // no month, so nothing else draws before them. The search stops at the first seed that fits,
    // which leaves its amount and city in the two variables.
    game.random.seed(test::seedWhere([&](Random& r) {
        if (r(3) != 0 || r(10) != 1) return false;  // an inheritance
        amount = r(700) + 300;
        city = r(10);
        return true;
    }));
    endTurn(game);
    // Only the home city of firm 8 already holds the starting 20000; elsewhere the inheritance is
    // the whole balance.
    EXPECT_EQ(s.money[8][city], (city == 8 ? 20000 : 0) + amount);
    EXPECT_EQ(hooks.calls[3].find("Erbschaft!") != std::string::npos, true) << hooks.calls[3];
}

TEST_F(TurnTest, BankruptPlayerAloneStillHasHisMonth) {
    goBankrupt(0);
    // There is nobody to hand over to, so the month runs although the firm has been cleared, and
    // the player stays on as firm 0.
    endTurn(game);
    EXPECT_EQ(s.monthCounter, 2);
    EXPECT_EQ(s.currentCompany, 0);
    EXPECT_EQ(s.brandQuality[0][0], 0);
    EXPECT_EQ(s.capacity[0][0][0], 0);
    ASSERT_GE(hooks.calls.size(), 4u);
    EXPECT_EQ(hooks.calls[0], "sound 1");
    EXPECT_EQ(hooks.calls[1], "sound 11");
    EXPECT_EQ(hooks.calls[2], bankruptMessage(0));
    EXPECT_EQ(hooks.calls[3], "caption");
}

TEST_F(TurnTest, ValueOfExactlyZeroIsNotBankrupt) {
    // The brewery's 15000 cancels the debt exactly, and only a value below zero is bankrupt.
    s.money[0][0] = -15000;
    endTurn(game);
    EXPECT_EQ(std::count(hooks.calls.begin(), hooks.calls.end(), bankruptMessage(0)), 0);
}

// In a two-player game a bankrupt presser's turn passes to the other player at once, without a
// month; the survivor then plays alone.
TEST_F(TurnTest, BankruptPlayerOfTwoLeavesTheGameToTheOther) {
    struct Case {
        bool playerOnePresses;
        int survivor;
        int survivorCity;
    };
    for (const Case row : {Case{true, 7, 5}, Case{false, 3, 1}}) {
        SetUp();
        twoPlayers(3, 1, 7, 5);
        // The second row lets player two press. Without the bankruptcy his press would run the
        // month, so the unchanged month counter shows that the loss cuts the turn short.
        if (!row.playerOnePresses) {
            s.currentCompany = 7;
            s.selectedCity = 5;
        }
        goBankrupt(s.currentCompany);
        const int loser = s.currentCompany;
        endTurn(game);
        EXPECT_EQ(s.monthCounter, 1);
        EXPECT_FALSE(s.twoPlayerMode);
        EXPECT_EQ(s.currentCompany, row.survivor);
        EXPECT_EQ(s.selectedCity, row.survivorCity);
        // No standings are shown in this handover, although the fixture has switched them on.
        EXPECT_EQ(hooks.calls,
                  (std::vector<std::string>{"sound 1", "sound 11", bankruptMessage(loser),
                                            "caption", "invalidate"}));
        hooks.calls.clear();
        // The survivor's next press runs a month at once, as in a one-player game. The loser's
        // firm must stay empty through it, since it still counts as human and is skipped by the
        // computer's decisions.
        endTurn(game);
        EXPECT_EQ(s.monthCounter, 2);
        EXPECT_EQ(s.currentCompany, row.survivor);
        EXPECT_EQ(s.brandQuality[loser][0], 0);  // never played by the computer
        EXPECT_EQ(s.capacity[loser][0][loser], 0);
    }
}

struct VictoryCase {
    const char* name;
    int humanSales;
    int firm3Sales;
    int firm5Sales;
    int winner;  // -1: nobody
};

// The presser is tested first, then the computer firms from the lowest index on. A player
// winning in month 1 with 35000 of value scores 2 x 199 + 3.
TEST_F(TurnTest, VictoryAtSixtyPerCent) {
    // The sales need not add up to a possible market. Two firms at 60 % each is a made-up state
    // that forces the order of the checks to decide.
    const VictoryCase cases[] = {
        {"player at exactly 60 %", winningSales, 0, 0, 0},
        {"player one litre short", winningSales - 1, 0, 0, -1},
        {"player before the computer", winningSales, winningSales, 0, 0},
        {"lowest computer index", 0, winningSales, winningSales, 3},
        {"computer firm alone", 0, 0, winningSales, 5},
    };
    for (const VictoryCase& row : cases) {
        SetUp();
        SCOPED_TRACE(row.name);
        sold(0, row.humanSales);
        sold(3, row.firm3Sales);
        sold(5, row.firm5Sales);
        endTurn(game);
        // One litre short gives 59.999 %, so the game goes on and the month is played.
        if (row.winner < 0) {
            EXPECT_EQ(s.monthCounter, 2);
            continue;
        }
        // A victory ends the press before the month, so the counter still shows month 1.
        EXPECT_EQ(s.monthCounter, 1);
        ASSERT_GE(hooks.calls.size(), 3u);
        EXPECT_EQ(hooks.calls[1], "sound 6");
        const std::string expected =
            row.winner == 0
                ? "message warning \"SIEG!\" \"Gratulation, Sie haben das Spiel gewonnen und "
                  "401 Punkte erreicht!\""
                : "message warning \"Leider verloren...\" \"Der Spieler " +
                      s.companyName[row.winner] + " hat das Spiel gewonnen!\"";
        EXPECT_EQ(hooks.calls[2], expected);
        // No caption and no repaint after a victory.
        EXPECT_NE(hooks.calls.back(), "invalidate");
        EXPECT_EQ(std::count(hooks.calls.begin(), hooks.calls.end(), "caption"), 0);
        // The losers' holdings go as well as the winner's, so every value is zero.
        for (int c = 0; c < companyCount; ++c)
            EXPECT_EQ(companyValue(s, c), 0);
    }
}

// A computer firm whose decisions sink it below zero goes bankrupt before the market.
TEST_F(TurnTest, ComputerFirmGoesBankruptAndTheMonthGoesOn) {
    s.money[8][8] = -15000.01L;
    s.stock[8][0][8] = 1000;
    endTurn(game);
    // Directly after the sound of the press: the player is solvent and short of 60 %, so the first
    // thing to report is the failure of firm 8.
    EXPECT_EQ(hooks.calls[1], "sound 11");
    EXPECT_EQ(hooks.calls[2], bankruptMessage(8));
    EXPECT_EQ(s.monthCounter, 2);
    // The stock was cleared before the market could record it as supply. Had the firm failed only
    // after the market, its beer would show up here.
    EXPECT_EQ(s.lastSupply[8][0][8], 0);  // nothing left to sell
}

}  // namespace
}  // namespace volpara
