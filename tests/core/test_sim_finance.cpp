/*
 * Checks the monthly bookkeeping and the building pipeline by writing cells of the game state
 * directly, running one step and comparing the numbers afterwards. settleAccounts books brewing
 * costs and last month's sales, charges interest on debt, renews the stock and lets wages drift by
 * random draws. advanceConstruction moves one firm's building work a stage on. The fixture gives
 * every test an empty map, so only the holdings set here can affect the results.
 */
#include <gtest/gtest.h>

#include "simulation/finance.h"
#include "test_sim_fixture.h"

namespace volpara {
namespace {

class SettlementTest : public test::SimTest {
  protected:
    static constexpr int c = 3;
    static constexpr int city = 5;  // wage level 1.00

    // A brewery of 2000 l at cost factor 2.00 that sold 1500 l at 2.50: cost 4000, revenue 3750.
    void brewery() {
        // Sets no cash, so each test chooses the balance that the costs and revenue are booked on.
        s.capacity[c][0][city] = 2000;
        s.brandCostFactor[c][0] = 2.0f;
        s.lastSales[c][0][city] = 1500;
        s.price[c][0][city] = 2.5f;
        s.stock[c][0][city] = 300;
    }
};

TEST_F(SettlementTest, ChargesWholeCapacityAndCreditsSales) {
    brewery();
    s.money[c][city] = 10000;
    settleAccounts(s, game.random);
    EXPECT_EQ(s.productionCost[c][0][city], 4000);
    // 10000 - 4000 + 3750. The cost is that of the full 2000 litres, not of the 1500 sold.
    EXPECT_EQ(s.money[c][city], 9750);
    EXPECT_EQ(s.stock[c][0][city], 2000);  // the 300 unsold are poured away
}

TEST_F(SettlementTest, WarehouseCarriesUnsoldBeerOver) {
    brewery();
    s.hasWarehouse[c][city] = true;
    s.stock[c][1][city] = 40;  // a slot without a brewery keeps its stored beer
    s.money[c][city] = 10000;
    settleAccounts(s, game.random);
    // The 300 left over plus the 2000 newly brewed. Without the warehouse the same brewery ends at
    // 2000.
    EXPECT_EQ(s.stock[c][0][city], 2300);
    EXPECT_EQ(s.stock[c][1][city], 40);
}

TEST_F(SettlementTest, InterestOnlyOnTheBalanceAfterTheBookings) {
    struct Case {
        Money before;
        Money revenue;
        Money after;
    };
    // Debt grows by 15 %, and only what is left after the revenue counts: -100 + 99.5 = -0.5,
    // which becomes -0.575, while -1000 + 1200 = 200 bears nothing.
    const Case cases[] = {
        {-1000, 0, -1150}, {10, 0, 10}, {0, 0, 0}, {-1000, 1200, 200}, {-100, 99.5L, -0.575L}};
    // The rows share one state without a new SetUp. That works because each row overwrites the
    // balance, sales and price, and no brewery adds costs.
    for (const Case& row : cases) {
        s.money[c][city] = row.before;
        s.lastSales[c][0][city] = 1;
        s.price[c][0][city] = static_cast<float>(row.revenue);
        settleAccounts(s, game.random);
        EXPECT_NEAR(static_cast<double>(s.money[c][city]), static_cast<double>(row.after), 1e-4)
            << "from " << static_cast<double>(row.before);
    }
}

// City 0's wage moves after firm 0 is settled, so firm 1's brewery there already pays the
// new level.
TEST_F(SettlementTest, WageDriftsAfterItsFirmAndLaterFirmsPayTheNewLevel) {
    for (const int draw : {0, 1, 2, 3, 4}) {
        // The wage of city 0 takes the first draw of the settlement, so the seed is picked by its
        // first r(5).
        const std::uint32_t seed = test::seedWhere([&](Random& r) { return r(5) == draw; });
        game.random.seed(seed);
        s.cityWages[0] = 1.25f;
        for (int firm : {0, 1}) {
            s.capacity[firm][0][0] = 1000;
            s.brandCostFactor[firm][0] = 2.0f;
        }
        settleAccounts(s, game.random);
        // Draws 0 to 4 move the wage by -0.02 to +0.02. With draw 4 it goes from 1.25 to 1.27, so
        // firm 0 pays 2500 and firm 1 pays 2540. The sum is rounded to float before firm 1 uses
        // it, hence the exact comparison.
        const float moved = static_cast<float>(1.25L + (draw - 2) * 0.01L);
        EXPECT_EQ(s.cityWages[0], moved) << draw;
        EXPECT_EQ(s.productionCost[0][0][0], 1000 * 1.25L * 2.0f) << draw;
        EXPECT_EQ(s.productionCost[1][0][0], 1000 * static_cast<Money>(moved) * 2.0f) << draw;
    }
}

TEST_F(SettlementTest, OneDrawPerCityEvenForEmptyFirms) {
    // Copied before the settlement, so both generators start alike. A skipped or extra draw would
    // leave different states and shift all later random results of a seeded game.
    Random mirror = game.random;
    settleAccounts(s, game.random);
    for (int k = 0; k < cityCount; ++k)
        mirror(5);
    EXPECT_EQ(game.random.rawState(), mirror.rawState());
}

TEST_F(SettlementTest, ConstructionPipelineDeliversAfterThreeSteps) {
    s.capacity[c][1][city] = 1000;
    s.stock[c][1][city] = 50;
    // Index 0 is the stage delivered next, so work in the last stage needs two moves and a
    // delivery.
    s.underConstruction[c][1][city] = {0, 0, 1000};
    s.underConstruction[c + 1][1][city] = {500, 0, 0};  // another firm's pipeline stays put
    using Stages = std::array<int, constructionStages>;
    advanceConstruction(s, c);
    EXPECT_EQ(s.underConstruction[c][1][city], (Stages{0, 1000, 0}));
    advanceConstruction(s, c);
    EXPECT_EQ(s.underConstruction[c][1][city], (Stages{1000, 0, 0}));
    EXPECT_EQ(s.capacity[c][1][city], 1000);
    advanceConstruction(s, c);
    EXPECT_EQ(s.underConstruction[c][1][city], (Stages{0, 0, 0}));
    EXPECT_EQ(s.capacity[c][1][city], 2000);
    // A delivered brewery arrives with its stock full: 50 + 1000.
    EXPECT_EQ(s.stock[c][1][city], 1050);
    EXPECT_EQ(s.underConstruction[c + 1][1][city], (Stages{500, 0, 0}));
}

}  // namespace
}  // namespace volpara
