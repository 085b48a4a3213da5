#include <gtest/gtest.h>

#include "simulation/market.h"
#include "test_sim_fixture.h"

namespace volpara {
namespace {

struct ScoreCase {
    float distance;
    float ratio;
    int score;
};

// The limits are decimal values in double precision, so a float that rounds up past a limit
// (0.05f, 0.1f, 0.3f, 1.1f, 1.2f) sits in the class beyond it, and one that rounds down
// (0.35f) in the class before.
TEST(BrandScore, ClassBoundaries) {
    const ScoreCase cases[] = {
        {0.0f, 1.0f, 10},  {0.049f, 0.0f, 200},   {0.05f, 0.0f, 180},    {-0.05f, 0.0f, 180},
        {0.1f, 0.95f, 6},  {0.22f, 0.85f, 5},     {-0.22f, 0.85f, 5},    {0.29f, 0.0f, 54},
        {0.3f, 0.0f, 39},  {0.35f, 0.0f, 39},     {0.3500001f, 0.0f, 0}, {0.5f, 0.0f, 0},
        {0.0f, 0.3f, 160}, {0.0f, 0.29f, 200},    {0.0f, 1.1f, 2},       {0.0f, 1.15f, 2},
        {0.0f, 1.2f, 0},   {0.0f, 1.1999999f, 2}, {0.0f, 5.0f, 0},       {0.34f, 0.45f, 18},
    };
    for (const ScoreCase& c : cases)
        EXPECT_EQ(brandScore(c.distance, c.ratio), c.score)
            << "distance " << c.distance << " ratio " << c.ratio;
}

// The whole-number shortcut gives what the double sum truncates to, also where the sum rounds
// up to the next whole litre and where the sum or the portion is below zero.
TEST(MarketSums, AddPortionTruncatesTheDoubleSum) {
    struct Case {
        int litres;
        double portion;
        int sum;
    };
    const Case cases[] = {
        {7, 0.25, 7},
        {7, 12.75, 19},
        {0, 2.9999999999, 2},
        {500000000, 2.9999999999, 500000003},
        {1073741824, 0.998, 1073741824},
        {1073741824, 0.99999999, 1073741825},
        {2000000000, 147483646.5, 2147483646},
        {3, -0.5, 2},
        {-1, 0.5, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(addPortion(c.litres, c.portion), c.sum) << c.litres << " + " << c.portion;
}

class MarketTest : public test::SimTest {
  protected:
    static constexpr int city = 5;  // wage level 1.00

    void offer(int c, int b, float quality, float price, int stock) {
        s.brandQuality[c][b] = quality;
        s.price[c][b][city] = price;
        s.stock[c][b][city] = stock;
    }
};

TEST_F(MarketTest, PricesFromFloatsScoreAsTheyRound) {
    // 3.6 / (3 x 1.0) rounds just below 1.2 and still sells; 3.61 is beyond it.
    offer(0, 0, 1.0f, 3.6f, 100);
    offer(1, 0, 1.0f, 3.61f, 100);
    s.cityDemand[city] = 50;
    runCityMarket(s, city);
    EXPECT_EQ(s.lastSales[0][0][city], 50);
    EXPECT_EQ(s.lastSales[1][0][city], 0);
    EXPECT_EQ(s.lastSupply[1][0][city], 100);
    EXPECT_EQ(s.stock[1][0][city], 100);
}

TEST_F(MarketTest, NothingOnOfferChangesNothing) {
    s.lastSupply[3][1][city] = 77;
    s.lastSales[3][1][city] = 55;
    const GameState before = s;
    runMarket(s);
    GameState expected = before;
    for (int k = 0; k < cityCount; ++k)
        for (int c = 0; c < companyCount; ++c)
            for (int b = 0; b < brandSlots; ++b)
                expected.lastSupply[c][b][k] = 0;
    expected.lastSales[3][1][city] = 0;
    EXPECT_EQ(s, expected);
}

TEST_F(MarketTest, OneBrandAloneSellsTheDemand) {
    offer(4, 0, 1.0f, 3.0f, 5000);  // score 10
    s.cityDemand[city] = 1000;
    runCityMarket(s, city);
    EXPECT_EQ(s.lastSupply[4][0][city], 5000);
    EXPECT_EQ(s.lastSales[4][0][city], 1000);
    EXPECT_EQ(s.stock[4][0][city], 4000);
}

TEST_F(MarketTest, TruncationCostsTheStockALitre) {
    for (int c = 0; c < 3; ++c)
        offer(c, 0, 1.0f, 3.0f, 5000);
    s.cityDemand[city] = 1000;
    runCityMarket(s, city);
    for (int c = 0; c < 3; ++c) {
        EXPECT_EQ(s.lastSales[c][0][city], 333);
        EXPECT_EQ(s.stock[c][0][city], 4666);
    }
}

TEST_F(MarketTest, SellOutLeavesDemandForASecondPass) {
    offer(0, 0, 1.07f, 2.0865f, 300);  // score 30
    offer(1, 2, 1.0f, 3.0f, 5000);     // score 10
    s.cityDemand[city] = 1000;
    runCityMarket(s, city);
    EXPECT_EQ(s.lastSales[0][0][city], 300);
    EXPECT_EQ(s.stock[0][0][city], 0);
    EXPECT_EQ(s.lastSales[1][2][city], 700);
    EXPECT_EQ(s.stock[1][2][city], 4300);
}

// Twelve brands sharing 11 litres each get less than a litre a pass: every pass takes a litre
// of each and sells none, until the smallest stock is gone and the eleven left get one
// litre each.
TEST_F(MarketTest, PortionsBelowALitreDrainStocksUntilOneSellsOut) {
    for (int c = 0; c < 4; ++c)
        for (int b = 0; b < brandSlots; ++b)
            offer(c, b, 1.0f, 3.0f, 100);
    s.stock[2][1][city] = 3;
    s.cityDemand[city] = 11;
    runCityMarket(s, city);
    for (int c = 0; c < 4; ++c) {
        for (int b = 0; b < brandSlots; ++b) {
            const bool smallest = c == 2 && b == 1;
            EXPECT_EQ(s.stock[c][b][city], smallest ? 0 : 96) << c << "/" << b;
            EXPECT_EQ(s.lastSales[c][b][city], smallest ? 0 : 1) << c << "/" << b;
        }
    }
}

// The same after a brand sold out in the first pass: 38 passes take a litre of each of the
// twelve without a sale until the one with 40 litres is dry.
TEST_F(MarketTest, DrainingPassesAfterAnEarlierSellOut) {
    offer(0, 0, 1.0f, 0.5f, 20);  // score 200
    for (int c = 1; c <= 4; ++c)
        for (int b = 0; b < brandSlots; ++b)
            offer(c, b, 1.0f, 3.0f, 300);
    s.stock[2][2][city] = 40;
    s.cityDemand[city] = 43;
    runCityMarket(s, city);
    EXPECT_EQ(s.stock[0][0][city], 0);
    EXPECT_EQ(s.lastSales[0][0][city], 20);
    for (int c = 1; c <= 4; ++c) {
        for (int b = 0; b < brandSlots; ++b) {
            const bool smallest = c == 2 && b == 2;
            EXPECT_EQ(s.stock[c][b][city], smallest ? 0 : 259) << c << "/" << b;
            EXPECT_EQ(s.lastSales[c][b][city], smallest ? 1 : 2) << c << "/" << b;
        }
    }
}

// A demand of 10 litres or less ends the city after one pass, whatever that pass sold; the
// draining of portions below a litre belongs to passes that follow. Equal brands of score 10.
TEST_F(MarketTest, SmallDemandsEndTheCityAfterOnePass) {
    struct Case {
        int demand;
        int brands;
        int stock;       // of each brand
        int stockAfter;  // of each brand
        int sales;       // of each brand
    };
    const Case cases[] = {
        {0, 2, 1000, 1000, 0},  // nothing to share: everything kept
        {10, 12, 100, 99, 0},   // one pass of portions below a litre
        {5, 2, 1000, 997, 2},   // 2.5 litres each
        {11, 12, 100, 0, 0},    // above 10: drained until every stock is gone
    };
    for (const Case& row : cases) {
        SetUp();
        for (int i = 0; i < row.brands; ++i)
            offer(i / brandSlots, i % brandSlots, 1.0f, 3.0f, row.stock);
        s.cityDemand[city] = row.demand;
        runCityMarket(s, city);
        for (int i = 0; i < row.brands; ++i) {
            const int c = i / brandSlots;
            const int b = i % brandSlots;
            EXPECT_EQ(s.stock[c][b][city], row.stockAfter) << "demand " << row.demand;
            EXPECT_EQ(s.lastSales[c][b][city], row.sales) << "demand " << row.demand;
        }
    }
}

TEST_F(MarketTest, EmptySlotWithStaleStockSellsNothing) {
    offer(6, 1, 0.0f, 0.0f, 400);
    s.cityWages[city] = 0.2f;  // near enough to quality 0 to reach the table
    s.cityDemand[city] = 1000;
    runCityMarket(s, city);
    EXPECT_EQ(s.lastSales[6][1][city], 0);
    EXPECT_EQ(s.stock[6][1][city], 400);
}

}  // namespace
}  // namespace volpara
