#include <gtest/gtest.h>

#include <cmath>

#include "setup/new_game.h"
#include "simulation/outcome.h"
#include "simulation/turn.h"
#include "test_sim_fixture.h"

namespace volpara {
namespace {

class LongGameTest : public test::SimTest {
  protected:
    void start(int map, bool pro, bool twoPlayers, std::uint32_t seed) {
        SetUp();
        game.random.seed(seed);
        startNewGame(s, game.ui, game.random,
                     {.map = map, .proMode = pro, .twoPlayers = twoPlayers});
        game.ui.showStandings = false;
    }

    // What every rule of the game keeps, whatever the firms decided.
    void expectInvariants(int press) {
        for (int c = 0; c < companyCount; ++c) {
            for (int k = 0; k < cityCount; ++k) {
                for (int b = 0; b < brandSlots; ++b) {
                    ASSERT_GE(s.capacity[c][b][k], 0) << press;
                    ASSERT_GE(s.stock[c][b][k], 0) << "firm " << c << " press " << press;
                    ASSERT_GE(s.lastSupply[c][b][k], 0) << press;
                    ASSERT_GE(s.lastSales[c][b][k], 0) << press;
                    ASSERT_LE(s.lastSales[c][b][k], s.lastSupply[c][b][k]) << press;
                }
            }
        }
        ASSERT_TRUE(isHuman(s, s.currentCompany));
        ASSERT_GE(s.selectedCity, 0);
        ASSERT_LT(s.selectedCity, cityCount);
    }
};

// Whole seeded games on every map in both strengths, played by a player who only presses
// "Nächste Runde": nothing may go negative, hang or trip the sanitizers, and the month's
// sales never exceed what the cities ask for.
TEST_F(LongGameTest, SeededGamesKeepTheTablesSound) {
    for (int map = 1; map <= mapCount; ++map) {
        for (const bool pro : {false, true}) {
            for (const bool twoPlayers : {false, true}) {
                start(map, pro, twoPlayers, 1000u + static_cast<std::uint32_t>(map));
                SCOPED_TRACE(testing::Message()
                             << "map " << map << " pro " << pro << " two " << twoPlayers);
                for (int press = 0; press < 400; ++press) {
                    endTurn(game);
                    expectInvariants(press);
                    long long sold = 0;
                    for (int c = 0; c < companyCount; ++c)
                        for (int b = 0; b < brandSlots; ++b)
                            for (int k = 0; k < cityCount; ++k)
                                sold += s.lastSales[c][b][k];
                    ASSERT_LE(sold, static_cast<long long>(totalDemand(s)));
                }
            }
        }
    }
}

// A market that stays full: the player's home city asks for more beer than all firms could
// brew (so nobody can win) at a wage level no brand fits (so nobody sells there), and the
// test, as a bank, keeps every computer firm's value at a million dollars. The firms then
// compete in the nine other cities for thousands of months.
void keepTheMarketFull(GameState& s) {
    const int home = s.player1Company;
    s.cityDemand[home] = 1000000000;
    s.cityWages[home] = -2.0f;
}

void lendToComputerFirms(GameState& s) {
    for (int c = 0; c < companyCount; ++c) {
        if (isHuman(s, c)) continue;
        const Money value = companyValue(s, c);
        if (value < 1e6_ext) s.money[c][c] += 1e6_ext - value;
    }
}

int computerFirmsInBusiness(const GameState& s) {
    int firms = 0;
    for (int c = 0; c < companyCount; ++c) {
        bool brewing = false;
        for (const auto& brand : s.capacity[c])
            for (const int litres : brand)
                brewing = brewing || litres > 0;
        if (!isHuman(s, c) && brewing) ++firms;
    }
    return firms;
}

TEST_F(LongGameTest, AFullMarketForThousandsOfMonthsKeepsEveryValueFinite) {
    for (int map = 1; map <= mapCount; ++map) {
        for (const bool pro : {false, true}) {
            start(map, pro, false, 2000u + static_cast<std::uint32_t>(map));
            keepTheMarketFull(s);
            SCOPED_TRACE(testing::Message() << "map " << map << " pro " << pro);
            for (int press = 0; press < 3000; ++press) {
                lendToComputerFirms(s);
                endTurn(game);
                expectInvariants(press);
                ASSERT_EQ(game.ui.gameRunning, 1);
                if (press >= 20) {
                    ASSERT_EQ(computerFirmsInBusiness(s), companyCount - 1) << press;
                }
                for (int c = 0; c < companyCount; ++c) {
                    for (int k = 0; k < cityCount; ++k) {
                        ASSERT_TRUE(isFinite(s.money[c][k])) << press;
                        for (int b = 0; b < brandSlots; ++b)
                            ASSERT_TRUE(std::isfinite(s.price[c][b][k])) << press;
                    }
                    for (int b = 0; b < brandSlots; ++b) {
                        ASSERT_TRUE(std::isfinite(s.brandQuality[c][b])) << press;
                        ASSERT_TRUE(std::isfinite(s.brandCostFactor[c][b])) << press;
                    }
                }
            }
        }
    }
}

}  // namespace
}  // namespace volpara
