#include <gtest/gtest.h>

#include "actions/action_panel.h"
#include "simulation/computer_firm.h"
#include "test_sim_fixture.h"

namespace volpara {
namespace {

class ComputerFirmTest : public test::SimTest {
  protected:
    void everyWage(float wage) { s.cityWages.fill(wage); }
    void fillBrandSlots(int c) {
        s.brandQuality[c][1] = 0.5f;
        s.brandQuality[c][2] = 0.5f;
    }
};

// Normal mode, 6000 litres, slot 1 empty: the brand costs at least 72000 against a budget of
// 50000, so the budget is dropped and the sold-out brewery is not expanded.
TEST_F(ComputerFirmTest, BrandBeyondTheBudgetStopsAllBuildingThisMonth) {
    const int c = 2;
    everyWage(1.0f);
    s.cityWages[3] = 1.2f;
    s.brandQuality[c][0] = 1.0f;
    s.capacity[c][0][c] = 6000;
    s.lastSales[c][0][c] = 6000;
    s.stock[c][0][c] = 6000;
    s.money[c][c] = 50000 / 0.95L;
    const Money before = s.money[c][c];
    Random mirror = game.random;
    runComputerFirm(s, game.random, c);
    mirror(10);  // the brand's price, and nothing after it
    EXPECT_EQ(game.random.rawState(), mirror.rawState());
    EXPECT_EQ(s.brandQuality[c][1], 0);
    EXPECT_EQ(s.capacity[c][0][c], 6000);
    EXPECT_EQ(s.money[c][c], before);
    EXPECT_EQ(s.price[c][0][5], 3.0f);  // prices are still set
}

struct BrandCase {
    bool pro;
    float wage;
    float existingQuality;
    bool bought;
    float quality;
    float costFactor;
    float slot1Quality = 0;  // a brand there: the new one is the third, in slot 2
};

// Draws random(30) = 10 and random(100) = 50: quality = wage - 0.15 + 0.10, cost factor
// (3q - K) / wage - 0.05 + 0.05 with K 1.0 or 1.2.
TEST_F(ComputerFirmTest, NewBrandFromItsDraws) {
    const BrandCase cases[] = {
        {false, 1.30f, 1.00f, true, 1.25f, 2.1153846f},
        {true, 1.30f, 1.00f, true, 1.25f, 1.9615384f},
        {false, 1.30f, 1.22f, false, 0, 0},  // within 0.05 of the brand it has
        {false, 1.30f, 1.19f, true, 1.25f, 2.1153846f},
        {false, 1.90f, 1.00f, true, 1.85f, 2.3947368f},
        {true, 1.90f, 1.00f, true, 1.60f, 1.8947368f},  // capped in pro mode
        {false, 1.30f, 1.00f, false, 0, 0, 1.22f},      // within 0.05 of the second brand
        {false, 1.30f, 1.00f, true, 1.25f, 2.1153846f, 1.19f},
        {true, 1.30f, 1.00f, false, 0, 0, 1.28f},
        {true, 1.30f, 1.28f, false, 0, 0, 1.00f},
        {true, 1.30f, 1.00f, true, 1.25f, 1.9615384f, 0.5f},
    };
    for (const BrandCase& row : cases) {
        SetUp();
        const int c = 6;
        s.proMode = row.pro;
        everyWage(row.wage);
        s.brandQuality[c][0] = row.existingQuality;
        s.brandQuality[c][1] = row.slot1Quality;
        const int slot = row.slot1Quality != 0 ? 2 : 1;
        // 8000 wants a second brand in both modes, 12000 a third. Breweries everywhere leave
        // no city to found one in.
        for (int k = 0; k < cityCount; ++k) {
            s.capacity[c][0][k] = 800;
            if (slot == 2) s.capacity[c][1][k] = 400;
        }
        int city = 0;
        int priceDraw = 0;
        game.random.seed(test::seedWhere([&](Random& r) {
            city = row.pro ? r(10) : 0;
            priceDraw = r(10);
            return r(30) == 10 && r(100) == 50;
        }));
        const Money cost = 60000 + 1000 * priceDraw + 10000.0L * row.wage;
        s.money[c][city] = (cost + 10000) / 0.95L;  // too little left to found a brewery
        const Money before = s.money[c][city];
        runComputerFirm(s, game.random, c);
        SCOPED_TRACE(testing::Message() << "pro " << row.pro << " wage " << row.wage << " existing "
                                        << row.existingQuality << " second " << row.slot1Quality);
        if (slot == 2 || !row.bought) {
            EXPECT_EQ(s.brandQuality[c][1], row.slot1Quality);
        }
        if (!row.bought) {
            EXPECT_EQ(s.brandQuality[c][2], 0);
            EXPECT_EQ(s.money[c][city], before);
            continue;
        }
        EXPECT_NEAR(s.brandQuality[c][slot], row.quality, 1e-6);
        EXPECT_NEAR(s.brandCostFactor[c][slot], row.costFactor, 1e-5);
        EXPECT_NEAR(static_cast<double>(s.money[c][city]), static_cast<double>(before - cost),
                    1e-6);
        for (int k = 0; k < cityCount; ++k)
            EXPECT_EQ(s.price[c][slot][k], static_cast<float>(3.0L * s.brandQuality[c][slot]));
    }
}

struct BrandWishCase {
    bool pro;
    int capacity;
    float quality;  // of the founding brand
    bool secondOwned;
    bool thirdOwned;
    int draws;  // without money each wish costs its price draw, in pro mode also its city
};

// Map 1's cities ask for 114000 litres: in pro mode a second brand is wanted above 7600 (a
// 15th), or above 3800 (a 30th) for a founding brand beyond 0.8..1.2, a third above 11400.
TEST_F(ComputerFirmTest, BrandWishesAndTheirDraws) {
    const BrandWishCase cases[] = {
        {false, 5000, 1.0f, false, false, 0},
        {false, 5001, 1.0f, false, false, 1},
        {false, 10000, 1.0f, false, false, 1},
        {false, 10001, 1.0f, false, false, 2},  // the third draws although the second failed
        {false, 10001, 1.0f, true, false, 1},
        {false, 10001, 1.0f, false, true, 1},
        {false, 10001, 1.0f, true, true, 0},
        {true, 7600, 1.0f, false, false, 0},
        {true, 7601, 1.0f, false, false, 2},
        {true, 3801, 1.19f, false, false, 0},
        {true, 3801, 1.21f, false, false, 2},
        {true, 3801, 0.79f, false, false, 2},
        {true, 3800, 0.79f, false, false, 0},
        {true, 11400, 1.0f, false, false, 2},
        {true, 11401, 1.0f, false, false, 4},
        {true, 11401, 1.0f, true, false, 2},
    };
    for (const BrandWishCase& row : cases) {
        SetUp();
        const int c = 3;
        s.proMode = row.pro;
        s.brandQuality[c][0] = row.quality;
        if (row.secondOwned) s.brandQuality[c][1] = 0.5f;
        if (row.thirdOwned) s.brandQuality[c][2] = 0.5f;
        s.capacity[c][0][c] = row.capacity;
        Random mirror = game.random;
        runComputerFirm(s, game.random, c);
        int draws = 0;
        while (draws < 10 && mirror.rawState() != game.random.rawState()) {
            mirror(10);
            ++draws;
        }
        SCOPED_TRACE(testing::Message() << "pro " << row.pro << " capacity " << row.capacity
                                        << " quality " << row.quality);
        EXPECT_EQ(draws, row.draws);
        EXPECT_EQ(s.brandQuality[c][1], row.secondOwned ? 0.5f : 0.0f);
        EXPECT_EQ(s.brandQuality[c][2], row.thirdOwned ? 0.5f : 0.0f);
    }
}

struct ExpansionCase {
    bool pro;
    float quality;  // against the home wage level 1.00
    int capacity;
    int sales;
    int expected;
};

// Firm 2's home has demand 22000: home limits 11000 and 7333, elsewhere 8800 and 5500. A budget
// of 9500 buys eight steps of 1100 before it is down to 1500 or less.
TEST_F(ComputerFirmTest, SoldOutBreweriesGrowUntilTheBudgetIsSpent) {
    const ExpansionCase cases[] = {
        {false, 1.0f, 1000, 1000, 1800},    {false, 1.0f, 1000, 999, 1000},
        {false, 1.0f, 10900, 10900, 11700}, {false, 1.0f, 11000, 11000, 11000},
        {true, 1.14f, 6000, 6000, 6800},    {true, 1.2f, 6000, 6000, 6000},
        {true, 1.2f, 1000, 1000, 1800},  // not at home, but under the limit elsewhere
    };
    for (const ExpansionCase& row : cases) {
        SetUp();
        const int c = 2;
        s.proMode = row.pro;
        s.cityWages[c] = 1.0f;
        s.brandQuality[c][0] = row.quality;
        fillBrandSlots(c);
        s.capacity[c][0][c] = row.capacity;
        s.stock[c][0][c] = row.capacity;
        s.lastSales[c][0][c] = row.sales;
        s.money[c][c] = 10000;
        runComputerFirm(s, game.random, c);
        const int steps = (row.expected - row.capacity) / 100;
        SCOPED_TRACE(testing::Message() << "pro " << row.pro << " capacity " << row.capacity);
        EXPECT_EQ(s.capacity[c][0][c], row.expected);
        EXPECT_EQ(s.stock[c][0][c], row.expected);
        EXPECT_EQ(s.money[c][c], 10000 - 1100 * steps);
    }
}

// A fortune from an edited file is spent at once, not step by step, but on the same steps:
// from 1500 + 1100 x 2000000 it buys two million of them and stops at 1500.
TEST_F(ComputerFirmTest, AFortuneBuysTheStepsTheLoopWould) {
    const int c = 2;
    everyWage(0.5f);  // no city to ship the new beer to
    s.cityWages[c] = 1.0f;
    s.brandQuality[c][0] = 1.0f;
    fillBrandSlots(c);
    s.lastSales[c][0][c] = 1000;
    s.capacity[c][0][c] = 1000;
    s.money[c][c] = (1500 + 1100.0L * 2000000) / 0.95L;
    const Money spent = 1100.0L * 2000000;
    const Money before = s.money[c][c];
    runComputerFirm(s, game.random, c);
    EXPECT_EQ(s.capacity[c][0][c], 1000 + 100 * 2000000);
    EXPECT_EQ(s.money[c][c], before - spent);
}

struct FoundingCase {
    bool pro;
    Money cash;
    bool inCity4;  // distance 0.09
    bool inCity6;  // distance 0.12
};

TEST_F(ComputerFirmTest, NewBreweriesNeedFitAndMoreThan19000) {
    const FoundingCase cases[] = {
        {true, 20000, false, false},     // budget exactly 19000
        {true, 20000.02L, true, false},  // then too little for a second
        {true, 60000, true, false},      // 0.12 is too far in pro mode
        {false, 60000, true, true},
    };
    for (const FoundingCase& row : cases) {
        SetUp();
        const int c = 2;
        s.proMode = row.pro;
        everyWage(0.5f);
        s.cityWages[4] = 1.09f;
        s.cityWages[6] = 1.12f;
        s.brandQuality[c][0] = 1.0f;
        s.capacity[c][0][c] = 1000;
        s.money[c][c] = row.cash;
        runComputerFirm(s, game.random, c);
        SCOPED_TRACE(testing::Message()
                     << "pro " << row.pro << " cash " << static_cast<double>(row.cash));
        EXPECT_EQ(s.capacity[c][0][4], row.inCity4 ? 1000 : 0);
        EXPECT_EQ(s.stock[c][0][4], row.inCity4 ? 1000 : 0);
        EXPECT_EQ(s.capacity[c][0][6], row.inCity6 ? 1000 : 0);
    }
}

struct ShippingCase {
    const char* name;
    float wageOf9;
    int stockAt4;
    std::array<int, cityCount> expected;
    Money freight;
};

// Firm 4 in Breitburg (demand set to 1000) ships its surplus to the cheapest city short of
// beer (Kha'Sar at 8 per 100 l, then Protzingfors and Seewehr at 13), at most each city's
// shortfall.
TEST_F(ComputerFirmTest, SurplusGoesToTheCheapestShortCity) {
    const ShippingCase cases[] = {
        {"cheapest first", 1.0f, 4000, {0, 0, 19000, 17000, 1000, 0, 0, 0, 0, 20000}, 80 + 260},
        {"wage too far", 1.35f, 4000, {0, 0, 20000, 17000, 1000, 0, 0, 0, 0, 19000}, 390},
        {"equal cost, lower index",
         1.35f,
         2000,
         {0, 0, 18000, 17000, 1000, 0, 0, 0, 0, 19000},
         130},
    };
    for (const ShippingCase& row : cases) {
        SetUp();
        const int c = 4;
        everyWage(1.0f);
        s.cityWages[9] = row.wageOf9;
        s.brandQuality[c][0] = 1.0f;
        s.cityDemand[4] = 1000;
        for (int k = 0; k < cityCount; ++k)
            s.stock[c][0][k] = s.cityDemand[k];
        s.stock[c][0][4] = row.stockAt4;
        s.stock[c][0][2] = 17000;  // demand 22000
        s.stock[c][0][3] = 17000;  // demand 18000
        s.stock[c][0][9] = 19000;  // demand 20000
        std::array<int, cityCount> expected = row.expected;
        for (int k : {0, 1, 5, 6, 7, 8})
            expected[k] = s.cityDemand[k];
        runComputerFirm(s, game.random, c);
        SCOPED_TRACE(row.name);
        EXPECT_EQ(s.stock[c][0], expected);
        EXPECT_NEAR(static_cast<double>(s.money[c][4]), -static_cast<double>(row.freight), 1e-9);
    }
}

struct PriceCase {
    bool pro;
    bool competitor;
    int sales;
    int supply;
    float price;
    float expected;
};

// City 5, wage level 1.00, quality 1.00, cost factor 2.00.
TEST_F(ComputerFirmTest, PricesFollowLastMonthsSales) {
    const PriceCase cases[] = {
        {false, false, 0, 0, 2.5f, 3.0f},       // alone: three times the quality
        {true, true, 100, 700, 2.5f, 2.45f},    // pro: over 500 unsold, room above cost
        {true, true, 100, 600, 2.5f, 2.5f},     // exactly 500 unsold
        {true, true, 100, 700, 2.35f, 2.35f},   // cost 2.00 not below 2.35 - 0.35
        {true, true, 6000, 7000, 2.5f, 2.5f},   // sold a third of the demand or more
        {false, true, 100, 700, 2.5f, 2.5f},    // normal firms never cut
        {false, true, 900, 1000, 2.5f, 2.65f},  // exactly 100 left over: dearer
        {true, true, 900, 1000, 2.5f, 2.65f},  {false, true, 901, 1000, 2.5f, 2.5f},
        {false, true, 900, 1000, 3.0f, 3.0f},  // already at three times the quality
    };
    for (const PriceCase& row : cases) {
        SetUp();
        const int c = 0;
        const int k = 5;
        s.proMode = row.pro;
        s.brandQuality[c][0] = 1.0f;
        s.brandCostFactor[c][0] = 2.0f;
        fillBrandSlots(c);
        s.price[c][0][k] = row.price;
        s.lastSales[c][0][k] = row.sales;
        s.lastSupply[c][0][k] = row.supply;
        s.hasWarehouse[c][k] = true;  // no warehouse to buy
        if (row.competitor) s.lastSales[7][2][k] = 1;
        runComputerFirm(s, game.random, c);
        EXPECT_FLOAT_EQ(s.price[c][0][k], row.expected)
            << "pro " << row.pro << " sales " << row.sales << "/" << row.supply << " price "
            << row.price;
    }
}

TEST_F(ComputerFirmTest, DebtsAreCoveredFromPositiveBalances) {
    struct Case {
        std::array<Money, cityCount> before;
        std::array<Money, cityCount> after;
    };
    const Case cases[] = {
        {{0, 0, -950, 0, 0, 0, 0, 5000, 0, 0}, {0, 0, 0, 0, 0, 0, 0, 4000, 0, 0}},
        {{0, 0, -950, 500, 0, 0, 0, 5000, 0, 0}, {0, 0, 0, 0, 0, 0, 0, 4500, 0, 0}},
        {{-100, 0, 0, 0, 0, 0, 0, 0, 0, 50}, {-52.5L, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
    };
    for (const Case& row : cases) {
        SetUp();
        const int c = 8;
        s.brandQuality[c][0] = 1.0f;
        s.capacity[c][0][c] = 1000;  // not sold out: no expansion
        s.money[c] = row.before;
        runComputerFirm(s, game.random, c);
        for (int k = 0; k < cityCount; ++k)
            EXPECT_NEAR(static_cast<double>(s.money[c][k]), static_cast<double>(row.after[k]), 1e-4)
                << "city " << k;
    }
}

TEST_F(ComputerFirmTest, NormalFirmsBuyWarehousesWhereTheyOffered) {
    const int c = 1;
    everyWage(1.0f);
    s.brandQuality[c][0] = 1.0f;
    s.lastSupply[c][0][3] = 10;
    s.lastSupply[c][2][8] = 10;
    s.hasWarehouse[c][8] = true;
    s.money[c][c] = 5001 / 0.95L;  // one warehouse of 5000 and no more
    s.lastSupply[c][0][9] = 10;
    runComputerFirm(s, game.random, c);
    EXPECT_TRUE(s.hasWarehouse[c][3]);
    EXPECT_FALSE(s.hasWarehouse[c][9]);
    EXPECT_FALSE(s.hasWarehouse[c][5]);

    SetUp();
    s.proMode = true;
    s.lastSupply[c][0][3] = 10;
    s.money[c][c] = 100000;
    runComputerFirm(s, game.random, c);
    EXPECT_FALSE(s.hasWarehouse[c][3]);
}

enum class Purchase { Brewery, ExpansionStep, Warehouse };

// The player (firm 0) and a computer firm (firm 2) start with the same balance in LaMiella and
// buy the same thing there; what is left must agree to the last bit, at wage levels whose
// costs are not round.
TEST_F(ComputerFirmTest, PaysWhatThePlayerPaysForTheSameBuilding) {
    const int player = 0;
    const int c = 2;
    const int k = 5;
    for (const float wage : {0.63f, 1.07f, 1.29f, 1.91f}) {
        for (const Purchase what :
             {Purchase::Brewery, Purchase::ExpansionStep, Purchase::Warehouse}) {
            SCOPED_TRACE(testing::Message() << wage << " " << static_cast<int>(what));
            SetUp();
            // No other city fits a brand or is worth shipping to; nothing else is sold out.
            everyWage(3.0f);
            s.cityWages[k] = wage;
            s.cityDemand.fill(50000);
            found(player, 1.0f, 2.0f, 0);
            found(c, 3.0f, 2.0f, 0);
            Money balance = 0;
            ActionMode mode = modeBuildBrewery;
            switch (what) {
                case Purchase::Brewery:
                    s.brandQuality[c][0] = wage;
                    balance = 40000;
                    break;
                case Purchase::ExpansionStep:
                    s.capacity[player][0][k] = s.capacity[c][0][k] = 1000;
                    s.lastSales[c][0][k] = 1000;
                    balance = 2500;  // a budget of 2375: one step leaves 1500 or less
                    mode = modeExpandBrewery;
                    break;
                case Purchase::Warehouse:
                    s.lastSupply[c][0][k] = 1000;
                    balance = 10000;
                    mode = modeBuildWarehouse;
                    break;
            }
            s.money[player][k] = s.money[c][k] = balance;

            ActionPanel panel{game};
            s.selectedCity = k;
            panel.setActionMode(mode);
            if (mode != modeBuildWarehouse) {
                ASSERT_TRUE(panel.controls()[brandList].selectText(s.brandName[player][0]));
            }
            panel.confirm();
            runComputerFirm(s, game.random, c);

            EXPECT_LT(s.money[c][k], balance);
            EXPECT_EQ(s.money[c][k], s.money[player][k]);
            EXPECT_EQ(s.capacity[c][0][k], s.capacity[player][0][k]);
            EXPECT_EQ(s.hasWarehouse[c][k], s.hasWarehouse[player][k]);
        }
    }
}

}  // namespace
}  // namespace volpara
