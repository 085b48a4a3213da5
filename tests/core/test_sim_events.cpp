/*
 * Drives random events against a fixture game and checks three things: what an event changes in
 * the state, what it sends to the window, and which random draws lead to it. The first tests hand
 * a ready event to applyRandomEvent, so no chance is involved. The last two go through
 * runRandomEvent, with a seed searched beforehand so that the generator yields the wanted draws.
 * The state, the game and the recorded window calls come from the fixture, and loops or later
 * stages that need a fresh start call SetUp again themselves.
 */
#include <gtest/gtest.h>

#include <functional>

#include "simulation/events.h"
#include "test_sim_fixture.h"

namespace volpara {
namespace {

using test::SimTest;

class EventTest : public SimTest {
  protected:
    // The company the events are expected to hit, used as the first index into the state arrays.
    static constexpr int cur = 0;
    static constexpr int city = 3;  // Seewehr
};

// One row of the table: prepare edits a fresh state, the event is applied, and check looks at the
// result.
struct EventCase {
    const char* name;
    RandomEvent event;
    std::function<void(GameState&)> prepare;
    bool strikes;
    // Left empty in rows that do not strike. Calling an empty std::function throws, so the loop
    // must leave such rows before it reaches check.
    std::function<void(const GameState&)> check;
};

// Conditions at their edges, one row each; a row that does not strike must change nothing and
// ask nothing of the window.
TEST_F(EventTest, ConditionsAndEffects) {
    using K = EventKind;
    // In the event initialisers the kind is followed by a city, a brand slot and an amount; a
    // field the kind has no use for is 0.
    const EventCase cases[] = {
        {"fire without warehouse", {K::WarehouseFire, city, 0, 0}, [](GameState&) {}, false, {}},
        {"fire burns the stored beer and the warehouse",
         {K::WarehouseFire, city, 0, 0},
         [](GameState& s) {
             s.hasWarehouse[cur][city] = true;
             s.capacity[cur][0][city] = 1000;
             // Only what exceeds the brewery's capacity burns: of 1700 with capacity 1000, 700 go
             // and 1000 stay.
             s.stock[cur][0][city] = 1700;
             s.stock[cur][1][city] = 50;  // stored beer without a brewery here burns too
         },
         true,
         [](const GameState& s) {
             EXPECT_FALSE(s.hasWarehouse[cur][city]);
             EXPECT_EQ(s.stock[cur][0][city], 1000);
             EXPECT_EQ(s.stock[cur][1][city], 0);
         }},
        {"inheritance",
         {K::Inheritance, city, 0, 999},
         [](GameState&) {},
         true,
         [](const GameState& s) { EXPECT_EQ(s.money[cur][city], 999); }},
        {"brewery fire on 1000 l",
         {K::BreweryFire, city, 2, 0},
         [](GameState& s) {
             // The smallest capacity that strikes. The loss is a fixed 300 rather than a share:
             // the message test below loses 300 from 2000 as well.
             s.capacity[cur][2][city] = 1000;
             s.stock[cur][2][city] = 1000;
         },
         true,
         [](const GameState& s) {
             EXPECT_EQ(s.capacity[cur][2][city], 700);
             EXPECT_EQ(s.stock[cur][2][city], 700);
         }},
        {"brewery fire on 999 l",
         {K::BreweryFire, city, 2, 0},
         [](GameState& s) { s.capacity[cur][2][city] = 999; },
         false,
         {}},
        {"cheaper process at 2.99 x 1.0",
         {K::CheaperProcess, 0, 1, 0},
         [](GameState& s) {
             s.brandQuality[cur][1] = 1.0f;
             // The factor must lie strictly below 3.0 at quality 1.0, so 2.99 strikes and drops by
             // 0.01, while 3.0 in the next row does not.
             s.brandCostFactor[cur][1] = 2.99f;
         },
         true,
         [](const GameState& s) { EXPECT_FLOAT_EQ(s.brandCostFactor[cur][1], 2.98f); }},
        {"cheaper process at 3.0 x 1.0",
         {K::CheaperProcess, 0, 1, 0},
         [](GameState& s) {
             s.brandQuality[cur][1] = 1.0f;
             s.brandCostFactor[cur][1] = 3.0f;
         },
         false,
         {}},
        {"cheaper process on an empty slot",
         {K::CheaperProcess, 0, 2, 0},
         [](GameState& s) { s.brandCostFactor[cur][2] = 1.0f; },
         false,
         {}},
        {"epidemic takes the output back and refunds it",
         {K::Epidemic, city, 0, 0},
         [](GameState& s) {
             // The event names slot 0 but the brewery is in slot 1, so the effect must not hang on
             // the event's slot. One month's capacity is taken from the stock, 1800 - 1500 = 300,
             // and the production cost comes back as money, -100 + 2900.5 = 2800.5.
             s.capacity[cur][1][city] = 1500;
             s.stock[cur][1][city] = 1800;
             s.productionCost[cur][1][city] = 2900.5L;
             s.money[cur][city] = -100;
         },
         true,
         [](const GameState& s) {
             EXPECT_EQ(s.stock[cur][1][city], 300);
             EXPECT_EQ(s.money[cur][city], 2800.5L);
         }},
        {"epidemic without a brewery", {K::Epidemic, city, 0, 0}, [](GameState&) {}, false, {}},
        {"capacity gain",
         {K::CapacityGain, city, 1, 0},
         [](GameState& s) {
             // Even the smallest brewery qualifies. Capacity and stock both grow by 200.
             s.capacity[cur][1][city] = 1;
             s.stock[cur][1][city] = 1;
         },
         true,
         [](const GameState& s) {
             EXPECT_EQ(s.capacity[cur][1][city], 201);
             EXPECT_EQ(s.stock[cur][1][city], 201);
         }},
        {"capacity gain without a brewery",
         {K::CapacityGain, city, 1, 0},
         [](GameState&) {},
         false,
         {}},
        {"warehouse gift",
         {K::WarehouseGift, city, 0, 0},
         [](GameState&) {},
         true,
         [](const GameState& s) { EXPECT_TRUE(s.hasWarehouse[cur][city]); }},
        {"warehouse gift where one stands",
         {K::WarehouseGift, city, 0, 0},
         [](GameState& s) { s.hasWarehouse[cur][city] = true; },
         false,
         {}},
        {"embezzlement of exactly the balance",
         {K::Embezzlement, city, 0, 500},
         [](GameState& s) { s.money[cur][city] = 500; },
         false,
         {}},
        {"embezzlement",
         {K::Embezzlement, city, 0, 500},
         [](GameState& s) { s.money[cur][city] = 500.01L; },
         true,
         [](const GameState& s) {
             // 0.01 has no exact binary form, so the remainder is compared with a tolerance.
             EXPECT_NEAR(static_cast<double>(s.money[cur][city]), 0.01, 1e-9);
         }},
        {"accident loses the stored surplus",
         {K::WarehouseAccident, city, 0, 0},
         [](GameState& s) {
             s.hasWarehouse[cur][city] = true;
             s.capacity[cur][0][city] = 1000;
             // As in the fire, the stock above capacity is lost, but here the warehouse itself
             // remains.
             s.stock[cur][0][city] = 4000;
             s.stock[cur][2][city] = 10;
         },
         true,
         [](const GameState& s) {
             EXPECT_TRUE(s.hasWarehouse[cur][city]);
             EXPECT_EQ(s.stock[cur][0][city], 1000);
             EXPECT_EQ(s.stock[cur][2][city], 0);
         }},
        {"accident without warehouse",
         {K::WarehouseAccident, city, 0, 0},
         [](GameState&) {},
         false,
         {}},
        {"debt relief below 2000",
         {K::DebtRelief, city, 0, 0},
         [](GameState& s) { s.money[cur][city] = -150.75L; },
         true,
         [](const GameState& s) { EXPECT_EQ(s.money[cur][city], -0.75L); }},
        {"debt relief caps at 2000",
         {K::DebtRelief, city, 0, 0},
         [](GameState& s) { s.money[cur][city] = -2500; },
         true,
         [](const GameState& s) { EXPECT_EQ(s.money[cur][city], -500); }},
        {"debt relief without debt", {K::DebtRelief, city, 0, 0}, [](GameState&) {}, false, {}},
    };
    for (const EventCase& row : cases) {
        // Starts each row from a fresh state and an empty call record; otherwise effects and calls
        // of earlier rows would leak into the comparisons below.
        SetUp();
        SCOPED_TRACE(row.name);
        row.prepare(s);
        // A full copy, so that a row that must not strike is checked over the whole state and not
        // just the fields it set.
        const GameState before = s;
        EXPECT_EQ(applyRandomEvent(game, row.event), row.strikes);
        if (!row.strikes) {
            EXPECT_EQ(s, before);
            EXPECT_TRUE(hooks.calls.empty());
            continue;
        }
        row.check(s);
        // An assertion that stops the test, because the lines below index the three entries.
        ASSERT_EQ(hooks.calls.size(), 3u);
        // rfind with position 0 can match only at the start, which makes this a prefix test.
        EXPECT_EQ(hooks.calls[0].rfind("sound ", 0), 0u);
        EXPECT_EQ(hooks.calls[1].rfind("message warning ", 0), 0u);
        EXPECT_EQ(hooks.calls[2], "invalidate");
    }
}

// The texts as the player reads them, with the sound that goes with each.
TEST_F(EventTest, MessagesNameTheCurrentFirmsCitiesAndBrands) {
    s.capacity[cur][1][city] = 2000;
    s.money[cur][city] = -150.75L;
    applyRandomEvent(game, {EventKind::BreweryFire, city, 1, 0});
    // Leaves no entry in the record, so the four events produce nine calls, three for each one
    // that strikes.
    applyRandomEvent(game, {EventKind::Embezzlement, city, 0, 300});  // no: balance too low
    applyRandomEvent(game, {EventKind::DebtRelief, city, 0, 0});
    applyRandomEvent(game, {EventKind::Inheritance, 7, 0, 301});
    const std::vector<std::string> expected = {
        "sound 11",
        "message warning \"Feuer!\" \"Bei einem Feuer ist ein Teil der Krummbacher-Brauerei in "
        "Seewehr abgebrannt. Eine Kapazität von 300 l ging verloren!\"",
        "invalidate",
        "sound 6",
        "message warning \"Wirtschaftsförderung\" \"Die Stadtverwaltung von Seewehr schenkt "
        "Ihnen 150 Taler, um Ihre Schulden zu reduzieren!\"",
        "invalidate",
        "sound 6",
        "message warning \"Erbschaft!\" \"Ein Bier-Fanatiker aus Wolfsburg vererbt Ihnen 301 $!\"",
        "invalidate",
    };
    EXPECT_EQ(hooks.calls, expected);
}

// The warehouse fire is the one event whose effect comes before its message: a window that
// repaints behind the box already shows the warehouse gone.
TEST_F(EventTest, WarehouseFireBurnsBeforeTheNews) {
    struct Watcher : test::RecordingHooks {
        const GameState* state = nullptr;
        // Stays at -1 until a message arrives, which tells "no message" apart from a recorded
        // false.
        int warehouseDuringMessage = -1;
        void message(MessageIcon icon, const std::string& caption,
                     const std::string& text) override {
            // Reads the live state while the message is being shown, before passing the call on to
            // be recorded.
            warehouseDuringMessage = state->hasWarehouse[cur][city];
            RecordingHooks::message(icon, caption, text);
        }
    } watcher;
    watcher.state = &s;
    game.hooks = &watcher;
    s.hasWarehouse[cur][city] = true;
    applyRandomEvent(game, {EventKind::WarehouseFire, city, 0, 0});
    EXPECT_EQ(watcher.warehouseDuringMessage, 0);
    EXPECT_EQ(watcher.calls[1],
              "message warning \"Feuer!\" \"Ihr Lagerhaus in Seewehr ist leider abgebrannt!\"");

    // The gift strikes only where no warehouse stands, so the field is cleared explicitly first.
    s.hasWarehouse[cur][city] = false;
    applyRandomEvent(game, {EventKind::WarehouseGift, city, 0, 0});
    EXPECT_EQ(watcher.warehouseDuringMessage, 0);  // the gift comes after its message
}

// The chance is one in 3 before month 10, one in 6 before month 30, one in 8 after; a first
// value of 3 (mod 24) is an event for random(3) only, 6 (mod 24) for random(3) and random(6).
TEST_F(EventTest, ChanceDependsOnTheMonth) {
    // 24 is the least common multiple of 3, 6 and 8, so one remainder settles all three chances.
    // For 6: 6 mod 3 and 6 mod 6 are 0, an event, but 6 mod 8 is 6, none.
    struct Case {
        int month;
        int firstValueMod24;
        bool strikes;
    };
    const Case cases[] = {{9, 3, true},   {10, 3, false}, {10, 6, true}, {29, 6, true},
                          {30, 6, false}, {30, 0, true},  {1, 1, false}};
    for (const Case& row : cases) {
        SetUp();
        s.monthCounter = row.month;
        // Then an inheritance, which always strikes.
        game.random.seed(
            test::seedWhere([&](Random& r) { return r(24) == row.firstValueMod24 && r(10) == 1; }));
        runRandomEvent(game);
        EXPECT_EQ(!hooks.calls.empty(), row.strikes) << "month " << row.month;
    }
}

// The draws of each kind in their order: inheritance draws amount then city, embezzlement
// city then amount, the capacity gain slot then city.
TEST_F(EventTest, DrawsComeInTheOrderOfTheirKind) {
    int amount = 0;
    int k = 0;
    // The search replays the expected draws: chance, kind, then the kind's own. The captured
    // variables keep the values of the accepted seed for the check afterwards. The first draw is
    // r(3), so the fixture's month has to be before 10.
    game.random.seed(test::seedWhere([&](Random& r) {
        if (r(3) != 0 || r(10) != 1) return false;
        amount = r(700) + 300;
        k = r(10);
        // The check compares the balance with the amount alone, so the drawn city must start
        // without money.
        return k != 0;
    }));
    runRandomEvent(game);
    EXPECT_EQ(s.money[cur][k], amount);

    SetUp();
    int slot = 0;
    game.random.seed(test::seedWhere([&](Random& r) {
        if (r(3) != 0 || r(10) != 5) return false;
        slot = r(3);
        k = r(10);
        // Pins slot and city to different values, so drawing them in the other order would not
        // raise the capacity at [2][6] from 1000 to 1200.
        return slot == 2 && k == 6;
    }));
    s.capacity[cur][2][6] = 1000;
    runRandomEvent(game);
    EXPECT_EQ(s.capacity[cur][2][6], 1200);

    SetUp();
    game.random.seed(test::seedWhere([&](Random& r) {
        if (r(3) != 0 || r(10) != 7) return false;
        k = r(10);
        // Inheritance draws the same two values the other way round. The amount lies between 300
        // and 999.
        amount = r(700) + 300;
        return true;
    }));
    // Above the largest possible amount, so the embezzlement strikes whatever was drawn. It is set
    // after the search because k is known only then.
    s.money[cur][k] = 5000;
    runRandomEvent(game);
    EXPECT_EQ(s.money[cur][k], 5000 - amount);
}

}  // namespace
}  // namespace volpara
