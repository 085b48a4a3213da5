/*
 * Drives the panels that spend a firm's money in a city: building and expanding a brewery,
 * building a warehouse and buying a brand. Each test sets the game state, opens a panel, fills in
 * its controls and confirms, then compares the calls recorded by the hooks and the state left
 * behind. The state has to be set before the panel is opened, since its texts and lists are made
 * then. The tables reuse one game for their rows, so each row first puts back what the row before
 * may have changed.
 */
#include <string>
#include <vector>

#include "state/prices.h"
#include "state/text_format.h"
#include "test_actions_fixture.h"

namespace volpara::test {
namespace {

using Calls = std::vector<std::string>;

// LaMiella (city 5) has wages 1.00: a brewery costs 18000, a warehouse 5000, a step 1100.
class Building : public ActionsTest {
  protected:
    Building() { s.selectedCity = laMiella; }
    static constexpr int laMiella = 5;
    // A reference into the state, so tests set the firm's cash in the city through it and read
    // back what a purchase left.
    Money& money() { return s.money[0][laMiella]; }
};

TEST_F(Building, CostsFollowTheWageLevel) {
    EXPECT_EQ(breweryCost(1.0f), 18000);
    EXPECT_EQ(warehouseCost(1.0f), 5000);
    EXPECT_EQ(expansionStepCost(1.0f), 1100);
    // 5000 pays for four whole steps (4400) but not for five (5500), hence "maximal 4 mal" below.
    money() = 5000;
    open(modeExpandBrewery);
    EXPECT_EQ(panel.texts().back().text, "mal um 100l. Kosten: je  1100 $, maximal 4 mal.");
    EXPECT_EQ(control(stepsField).text, "1");
}

TEST_F(Building, PanelsShowCityMoneyAndCost) {
    money() = 20000;
    // Brand 0 gets a brewery here and brand 1 exists without one, so each brand belongs in just
    // one of the two lists checked at the end. With 20000 the expansion text must offer 18 steps,
    // as 18 cost 19800 and 19 would cost 20900.
    s.capacity[0][0][laMiella] = 1000;
    s.brandQuality[0][1] = 0.9f;
    struct Case {
        ActionMode mode;
        std::vector<PanelText> texts;
    } cases[] = {
        {modeBuildBrewery,
         {{40, 440, false, "Baue eine"},
          {325, 440, false, "Brauerei in LaMiella.   20000 $ vorhanden."},
          {325, 460, false, "Kosten: 18000 $."}}},
        {modeExpandBrewery,
         {{30, 440, false, "Erweitere die"},
          {325, 440, false, "Brauerei in LaMiella"},
          {135, 492, false, "mal um 100l. Kosten: je  1100 $, maximal 18 mal."}}},
        {modeBuildWarehouse,
         {{50, 460, false,
           "Baue ein Lagerhaus in LaMiella. Kosten: 5000 $,   20000 $ vorhanden." +
               std::string(23, ' ')}}},
        {modeNewBrand,
         {{50, 460, false, "Kaufe eine neue Marke in LaMiella,   20000 $ vorhanden."}}},
    };
    for (const Case& c : cases) {
        open(c.mode);
        EXPECT_EQ(panel.texts(), c.texts) << c.mode;
    }
    // Brewery here: offered for expansion; no brewery yet: offered for building.
    open(modeBuildBrewery);
    EXPECT_EQ(control(brandList).items, std::vector<std::string>{"Krummbacher"});
    open(modeExpandBrewery);
    EXPECT_EQ(control(brandList).items, std::vector<std::string>{"Lügsteiner"});
}

// Having exactly the cost is enough, one cent less is refused. Both outcomes expect the same mode
// afterwards, so a refusal for want of money does not keep the panel open.
TEST_F(Building, BreweryNeedsTheFullCostInTheCity) {
    struct Case {
        Money money;
        Calls calls;
    } cases[] = {
        {18000, {"sound 4", "drawHoldings", "animation 5 0 2", "mode 1"}},
        {17999.99L, {warning("Nicht genug Geld in der Stadt!"), "mode 1"}},
    };
    for (const Case& c : cases) {
        // The first row builds a brewery, and a brand that has one here is no longer offered for
        // building. Without this reset the selection in the second row would fail.
        s.capacity[0][0][laMiella] = 0;
        s.stock[0][0][laMiella] = 0;
        s.price[0][0][laMiella] = 1.0f;
        money() = c.money;
        open(modeBuildBrewery);
        select(brandList, "Lügsteiner");
        hooks.calls.clear();
        panel.confirm();
        // The mode is added to the recorded calls so that one comparison covers it too.
        hooks.calls.push_back("mode " + std::to_string(game.ui.actionMode));
        EXPECT_EQ(hooks.calls, c.calls);
        const bool built = c.money >= 18000;
        EXPECT_EQ(s.capacity[0][0][laMiella], built ? 1000 : 0);
        EXPECT_EQ(s.stock[0][0][laMiella], built ? 1000 : 0);
        EXPECT_EQ(money(), built ? 0 : c.money);
        // The starting price is three times the brand's quality: 3 * 1.25 = 3.75. A refused
        // purchase leaves the old price.
        EXPECT_EQ(s.price[0][0][laMiella], built ? 3.75f : 1.0f);
    }
}

TEST_F(Building, BreweryWithBuildTimesEntersTheLastStage) {
    s.buildTimesEnabled = true;
    money() = 30000;
    open(modeBuildBrewery);
    select(brandList, "Lügsteiner");
    // With an animation already running, the expected calls hold the sound and the redraw but no
    // new animation.
    hooks.animating = true;
    EXPECT_EQ(ok(), (Calls{"sound 4", "drawHoldings"}));
    // The whole 1000 l go into the last stage, while capacity and stock stay at 0 until
    // construction is over.
    EXPECT_EQ(s.underConstruction[0][0][laMiella], (std::array<int, 3>{0, 0, 1000}));
    EXPECT_EQ(s.capacity[0][0][laMiella], 0);
    EXPECT_EQ(s.stock[0][0][laMiella], 0);
    // Being built: offered neither for building nor for expansion.
    open(modeBuildBrewery);
    EXPECT_TRUE(control(brandList).items.empty());
    // An empty list leaves nothing to select, so OK asks for a brand and keeps the panel open.
    EXPECT_EQ(ok(), Calls{warning("Bitte wählen Sie eine Marke.")});
    EXPECT_EQ(game.ui.actionMode, modeBuildBrewery);
    open(modeExpandBrewery);
    EXPECT_TRUE(control(brandList).items.empty());
}

TEST_F(Building, ExpansionReadsStepsFromTheField) {
    const std::string invalid = warning("Ungültige Eingabe!");
    // "2.9" counts as 2 steps, 2200 $ for 200 l. Of "12345" only the first four characters count:
    // 1234 steps cost 1357400 $ and add 123400 l. "0" is valid and costs nothing, yet still gives
    // the sound and the animation. "9e99" is read as a number too large to pay for, not as invalid
    // input.
    struct Case {
        const char* typed;
        Money money;
        int added;
        Calls calls;
    } cases[] = {
        {"2.9", 2200, 200, {"sound 4", "animation 5 0 7"}},
        {"2", 2199.99L, 0, {warning("Sie haben nicht genügend Geld in der Stadt!")}},
        {"0", 0, 0, {"sound 4", "animation 5 0 7"}},
        {"-1", 0, 0, {invalid}},
        {"abc", 0, 0, {invalid}},
        {"", 0, 0, {invalid}},
        {"12345", 1357400, 123400, {"sound 4", "animation 5 0 7"}},
        {"9e99", 1e12L, 0, {warning("Sie haben nicht genügend Geld in der Stadt!")}},
    };
    for (const Case& c : cases) {
        s.capacity[0][0][laMiella] = 1000;
        s.stock[0][0][laMiella] = 10;
        money() = c.money;
        open(modeExpandBrewery);
        select(brandList, "Lügsteiner");
        type(stepsField, c.typed);
        EXPECT_EQ(ok(), c.calls) << c.typed;
        // Invalid input keeps the panel open for another try; a lack of money closes it.
        EXPECT_EQ(game.ui.actionMode, c.calls == Calls{invalid} ? modeExpandBrewery : modeButtons);
        EXPECT_EQ(s.capacity[0][0][laMiella], 1000 + c.added) << c.typed;
        EXPECT_EQ(s.stock[0][0][laMiella], 10 + c.added) << c.typed;
        // The rows that add capacity start with exactly the price of their steps, so nothing may
        // remain.
        EXPECT_EQ(money(), c.added > 0 ? 0 : c.money) << c.typed;
    }
    // Opening the panel anew drops the earlier selection, so OK has no brand to work on.
    open(modeExpandBrewery);
    EXPECT_EQ(ok(), Calls{warning("Bitte wählen Sie eine Marke.")});
    EXPECT_EQ(game.ui.actionMode, modeExpandBrewery);
}

// Three steps use up the 3300 $ and add 300 l to the 100 l in the last stage. The 300 l further on
// and the finished capacity must not change.
TEST_F(Building, ExpansionWithBuildTimesGoesIntoConstruction) {
    s.buildTimesEnabled = true;
    s.capacity[0][0][laMiella] = 1000;
    s.underConstruction[0][0][laMiella] = {0, 300, 100};
    money() = 3300;
    open(modeExpandBrewery);
    select(brandList, "Lügsteiner");
    type(stepsField, "3");
    ok();
    EXPECT_EQ(s.underConstruction[0][0][laMiella], (std::array<int, 3>{0, 300, 400}));
    EXPECT_EQ(s.capacity[0][0][laMiella], 1000);
    EXPECT_EQ(money(), 0);
}

// The third row has both a warehouse and no money; its warning shows that the warehouse is checked
// first.
TEST_F(Building, WarehouseChecksInOrderAndAlwaysCloses) {
    struct Case {
        bool hasWarehouse;
        Money money;
        Calls calls;
    } cases[] = {
        {false, 5000, {"sound 4", "drawHoldings", "animation 5 0 1"}},
        {false, 4999.99L, {warning("Sie haben nicht genügend Geld in der Stadt!")}},
        {true, 0, {warning("Sie haben bereits ein Lagerhaus in dieser Stadt!")}},
        {true, 9000, {warning("Sie haben bereits ein Lagerhaus in dieser Stadt!")}},
    };
    for (const Case& c : cases) {
        s.hasWarehouse[0][laMiella] = c.hasWarehouse;
        money() = c.money;
        open(modeBuildWarehouse);
        EXPECT_EQ(ok(), c.calls);
        EXPECT_EQ(game.ui.actionMode, modeButtons);
        const bool built = !c.hasWarehouse && c.money >= 5000;
        EXPECT_EQ(s.hasWarehouse[0][laMiella], built || c.hasWarehouse);
        EXPECT_EQ(money(), built ? 0 : c.money);
    }
}

// At wages 0.80 an offer costs 68000 to 77000 and its quality lies between 0.65 and 0.94.
class BrandOffer : public Building {
  protected:
    BrandOffer() { s.cityWages[laMiella] = 0.80f; }
    // Buys with the given answer waiting for the question, and returns the recorded calls one per
    // line so that tests can search for parts of long messages. The panel must close whatever the
    // outcome.
    std::string buy(bool answer) {
        hooks.answers = {answer};
        open(modeNewBrand);
        const Calls calls = ok();
        EXPECT_EQ(game.ui.actionMode, modeButtons);
        std::string joined;
        for (const std::string& call : calls)
            joined += call + "\n";
        return joined;
    }
};

TEST_F(BrandOffer, AcceptedOfferFillsTheNextSlotInEveryCity) {
    money() = 100000;
    // A copy of the generator, so the draws can be taken ahead without moving the game's own.
    // Their order and ranges must be those of the purchase: cost, quality, cost factor.
    Random draws = game.random;
    const int costDraw = draws(10);
    const int qualityDraw = draws(30);
    const int costFactorDraw = draws(100);
    // The types and casts matter, because the results are compared exactly below. A quality draw
    // of 15 gives 0.80, and the cost factor then starts at (3 * 0.80 - 1) / 0.80 - 0.05 = 1.70, to
    // which its own draw adds up to 0.099.
    const float quality = static_cast<float>(0.01 * qualityDraw + (0.80f - 0.15));
    const float costFactor =
        static_cast<float>(0.001 * costFactorDraw + ((3.0 * quality - 1) / 0.80f - 0.05));
    // 0.80f lies slightly above 0.8, so the cost has a tiny fraction. The question's "%6.0Lf"
    // rounds it away, but the money left must reflect it.
    const Money cost = 60000 + 1000 * costDraw + 10000.0L * 0.80f;
    const std::string calls = buy(true);
    EXPECT_NE(calls.find("question \"Neue Marke kaufen\" \"Man bietet Ihnen ein Bier mit einer "
                         "Qualität von " +
                         formatText("%1.2f und einem Kostenfaktor von %1.2f an.",
                                    static_cast<double>(quality), static_cast<double>(costFactor))),
              std::string::npos)
        << calls;
    EXPECT_NE(calls.find(formatText("Möchten Sie sie für %6.0Lf $ kaufen?\" yes\nsound 6\n", cost)),
              std::string::npos)
        << calls;
    EXPECT_GE(s.brandQuality[0][1], 0.65f);
    EXPECT_LE(s.brandQuality[0][1], 0.94f + 1e-6f);
    EXPECT_EQ(s.brandQuality[0][1], quality);
    EXPECT_EQ(s.brandCostFactor[0][1], costFactor);
    EXPECT_EQ(money(), 100000 - cost);
    // The price is set in all cities at once, though the firm has no brewery for the brand
    // anywhere yet.
    for (int k = 0; k < cityCount; ++k)
        EXPECT_EQ(s.price[0][1][k], 3 * quality) << k;
    EXPECT_EQ(s.brandQuality[0][2], 0);
    EXPECT_EQ(s.capacity[0][1][laMiella], 0);

    // Next month the next brand goes into slot 2.
    s.brandOfferUsed[0] = false;
    // The first brand cost at least 68000, so what is left of the 100000 could not pay for a
    // second.
    money() = 100000;
    buy(true);
    EXPECT_NE(s.brandQuality[0][2], 0);
}

// The columns pin down when an offer is used up and how far the drawing gets. Three brands or an
// offer already used stop it before any draw. With 67999.99 only the cost is drawn, and even the
// lowest, 68000, is too much; the month's offer is gone all the same. A question answered with no
// has taken all three draws.
TEST_F(BrandOffer, RefusalsAndTheMonthsOneOffer) {
    struct Case {
        float slot2Quality;
        bool offerUsed;
        Money money;
        bool answer;
        const char* firstCall;
        bool offerUsedAfter;
        int draws;
    } cases[] = {
        {0.9f, false, 1e9L, true, "message warning \"\" \"Sie haben bereits drei Marken!\"", false,
         0},
        {0, true, 1e9L, true, "message warning \"\" \"Niemand bietet Ihnen eine neue Marke an!\"",
         true, 0},
        {0, false, 67999.99L, true,
         "message warning \"\" \"Sie haben nicht genügend Geld in der Stadt!\"", true, 1},
        {0, false, 1e9L, false, "question \"Neue Marke kaufen\"", true, 3},
    };
    for (const Case& c : cases) {
        // Slot 1 stays empty in all rows, so in the first row slot 2 alone must bring the answer
        // that there are three brands.
        s.brandQuality[0][1] = 0;
        s.brandQuality[0][2] = c.slot2Quality;
        s.brandOfferUsed[0] = c.offerUsed;
        money() = c.money;
        // Every draw is one step of the generator, whatever its range.
        Random expected = game.random;
        for (int i = 0; i < c.draws; ++i)
            expected(10);
        const std::string calls = buy(c.answer);
        // True only if the calls begin with firstCall; the rest of the question depends on the
        // draws.
        EXPECT_EQ(calls.rfind(c.firstCall, 0), 0u) << calls;
        EXPECT_EQ(s.brandOfferUsed[0], c.offerUsedAfter);
        EXPECT_EQ(s.brandQuality[0][1], 0);
        EXPECT_EQ(money(), c.money);
        // Equal states prove that exactly the expected number of draws was made.
        EXPECT_EQ(game.random.rawState(), expected.rawState());
    }
}

}  // namespace
}  // namespace volpara::test
