/*
 * Each test writes orders into the slots of a firm, calls executeStandingOrders once, and compares
 * balances, stock and the recorded hook calls. A beer order takes litres from one city, pays the
 * freight from that same city's balance and adds the litres to the target. A money order debits
 * the full amount and credits 95 % of it. A refused order changes no state and leaves one warning,
 * so several tests compare a whole GameState snapshot.
 */
#include <gtest/gtest.h>

#include <climits>

#include "simulation/standing_orders.h"
#include "test_sim_fixture.h"

namespace volpara {
namespace {

// Map 1 freight per 100 l: Lügstein to Protzingfors 11, Protzingfors to Seewehr 12.
class OrdersTest : public test::SimTest {
  protected:
    // The tests that use this index never set currentCompany, so they rely on the fixture starting
    // with firm 0 as the current one.
    static constexpr int cur = 0;
    // Slots count from 0 here but from 1 in the warnings. For beer, kind is also the second index
    // into stock.
    void order(int slot, int kind, int from, int to, int amount) {
        s.standingOrders[cur][slot] = {kind, from, to, amount};
    }
};

// The product is formed before the division by 100: 12 * 250 = 3000 gives 30, while dividing the
// litres first would give 2 * 12 = 24. The remainder is dropped, so 19 * 99 = 1881 gives 18.
TEST(OrderFreight, WholeDollarsCutDown) {
    EXPECT_EQ(orderFreight(12, 250), 30);
    EXPECT_EQ(orderFreight(40, 50), 20);
    EXPECT_EQ(orderFreight(19, 99), 18);
    EXPECT_EQ(orderFreight(0, 1000), 0);
    EXPECT_EQ(orderFreight(99, INT_MAX), 2126008810LL);  // the product is past the int range
}

TEST_F(OrdersTest, NoOrdersDoNothing) {
    s.money[cur][0] = 100;
    const GameState before = s;
    executeStandingOrders(game);
    EXPECT_EQ(s, before);
    EXPECT_TRUE(hooks.calls.empty());
}

TEST_F(OrdersTest, MoneyLosesFivePerCentOnTheWay) {
    struct Case {
        Money balance;
        bool done;
    };
    for (const Case row : {Case{1000, true}, Case{999.99L, false}}) {
        // Each row needs a fresh state and an empty call log, because the log is compared as a
        // whole.
        SetUp();
        s.money[cur][4] = row.balance;
        s.money[cur][6] = 5;
        order(0, orderMoney, 4, 6, 1000);
        executeStandingOrders(game);
        if (row.done) {
            EXPECT_EQ(s.money[cur][4], 0);
            // The sender loses all 1000, but only 950 is added to the 5 already there, giving 955.
            EXPECT_EQ(s.money[cur][6], 5 + 1000 * 0.95L);
            EXPECT_TRUE(hooks.calls.empty());
        } else {
            EXPECT_EQ(s.money[cur][4], row.balance);
            EXPECT_EQ(hooks.calls, (std::vector<std::string>{
                                       "message warning \"Zu wenig Geld!\" \"Ausführung von "
                                       "Auftrag Nr.1 nicht möglich!\""}));
        }
    }
}

struct BeerCase {
    const char* name;
    int stock;
    Money money;
    const char* caption;  // null: carried out
};

// 250 litres from Protzingfors to Seewehr at 12 per 100 l: freight 30.
TEST_F(OrdersTest, BeerNeedsStockAndFreight) {
    const BeerCase cases[] = {
        {"enough of both", 250, 30, nullptr},
        {"a dollar short", 250, 29.99L, "Zu wenig Geld!"},
        {"beer short", 200, 1000, "Zu wenig Bier!"},
        {"both short: beer first", 200, 0, "Zu wenig Bier!"},
    };
    for (const BeerCase& row : cases) {
        SetUp();
        SCOPED_TRACE(row.name);
        s.stock[cur][1][2] = row.stock;
        s.stock[cur][1][3] = 7;
        s.money[cur][2] = row.money;
        order(4, 1, 2, 3, 250);
        // Taken after the order is entered, so the comparison below shows that a refusal moves
        // neither beer nor freight.
        const GameState before = s;
        executeStandingOrders(game);
        if (!row.caption) {
            EXPECT_EQ(s.stock[cur][1][2], row.stock - 250);
            EXPECT_EQ(s.stock[cur][1][3], 257);
            EXPECT_EQ(s.money[cur][2], row.money - 30);
            EXPECT_TRUE(hooks.calls.empty());
            continue;
        }
        EXPECT_EQ(s, before);
        EXPECT_EQ(hooks.calls,
                  (std::vector<std::string>{std::string("message warning \"") + row.caption +
                                            "\" \"Ausführung von Auftrag Nr.5 nicht möglich!\""}));
    }
}

// Each order sees the ones before it; failures are reported one by one and do not stop the
// rest.
TEST_F(OrdersTest, SlotOrderChainsAndFailuresAreNumbered) {
    s.stock[cur][0][0] = 500;
    s.stock[cur][0][2] = 100;
    s.money[cur][0] = 1000;
    s.money[cur][2] = 1000;
    // Lügstein's 1000 less 55 freight leaves exactly the 945 that slot 6 sends. Protzingfors goes
    // from 100 to 600 litres and back to 100. With its own 100 litres alone, slot 1 would be
    // refused. The unused slots 3 and 5 are passed over without a message.
    order(0, 0, 0, 2, 500);           // Lügstein -> Protzingfors, 55 $
    order(1, 0, 2, 3, 500);           // possible only thanks to slot 0, 60 $
    order(2, 0, 5, 4, 10);            // nothing in LaMiella
    order(4, orderMoney, 5, 0, 10);   // no money in LaMiella
    order(6, orderMoney, 0, 5, 945);  // 945 left in Lügstein
    executeStandingOrders(game);
    EXPECT_EQ(s.stock[cur][0][0], 0);
    EXPECT_EQ(s.stock[cur][0][2], 100);
    EXPECT_EQ(s.stock[cur][0][3], 500);
    EXPECT_EQ(s.money[cur][0], 0);
    EXPECT_EQ(s.money[cur][2], 940);
    EXPECT_EQ(s.money[cur][5], 945 * 0.95L);
    EXPECT_EQ(
        hooks.calls,
        (std::vector<std::string>{
            "message warning \"Zu wenig Bier!\" \"Ausführung von Auftrag Nr.3 nicht möglich!\"",
            "message warning \"Zu wenig Geld!\" \"Ausführung von Auftrag Nr.5 nicht möglich!\""}));
}

// An amount near the int limit must neither overflow the freight nor the stock it lands on.
TEST_F(OrdersTest, LargeAmountsStayInRange) {
    s.stock[cur][2][2] = INT_MAX;
    s.stock[cur][2][3] = 10;
    s.money[cur][2] = 1e12L;
    order(0, 2, 2, 3, INT_MAX);
    executeStandingOrders(game);
    EXPECT_EQ(s.stock[cur][2][2], 0);
    // The 10 litres already there plus INT_MAX would overflow, so the sum stops at INT_MAX and the
    // excess is lost.
    EXPECT_EQ(s.stock[cur][2][3], INT_MAX);
    EXPECT_EQ(s.money[cur][2], 1e12L - orderFreight(12, INT_MAX));

    SetUp();
    s.stock[cur][2][2] = 5;
    s.money[cur][2] = 1e6L;  // the freight of 257 million is far beyond it
    order(0, 2, 2, 3, INT_MAX);
    s.stock[cur][2][2] = INT_MAX;
    // The stock covers the order, so only the freight can refuse it. In wrapped 32-bit arithmetic
    // 12 * INT_MAX is -12, which divided by 100 gives a freight of 0 and would let the order
    // through.
    executeStandingOrders(game);
    EXPECT_EQ(s.stock[cur][2][2], INT_MAX);
    EXPECT_EQ(hooks.calls.size(), 1u);
}

TEST_F(OrdersTest, OnlyTheCurrentFirmsOrdersRun) {
    s.currentCompany = 4;
    s.standingOrders[0][0] = {orderMoney, 0, 1, 10};
    // Firm 0 could afford its order, so its unchanged 100 shows that the order was not run rather
    // than refused.
    s.money[0][0] = 100;
    s.standingOrders[4][9] = {orderMoney, 0, 1, 10};
    s.money[4][0] = 100;
    executeStandingOrders(game);
    EXPECT_EQ(s.money[0][0], 100);
    EXPECT_EQ(s.money[4][0], 90);
}

}  // namespace
}  // namespace volpara
