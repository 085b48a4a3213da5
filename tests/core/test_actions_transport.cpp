/*
 * Tests the two panels that move something from the selected city to another: beer, which costs
 * freight by the litre, and money, which shrinks on the way. Each table row resets the balances,
 * opens the panel, fills it and confirms, then checks the hook calls, the resulting mode and both
 * cities. Refusals must leave both cities unchanged, and the mode tells whether the panel stays
 * open for a correction.
 */
#include <string>
#include <vector>

#include "state/text_format.h"
#include "test_actions_fixture.h"

namespace volpara::test {
namespace {

using Calls = std::vector<std::string>;
using Lines = std::vector<std::string>;

// From Protzingfors (city 2) to Seewehr (city 3): 12 $ per 100 litres.
class Transport : public ActionsTest {
  protected:
    // The origin has to be set before a panel opens, since the destination list and the origin
    // caption are built from the selected city.
    Transport() { s.selectedCity = protzingfors; }
    static constexpr int protzingfors = 2;
    static constexpr int seewehr = 3;
    Money& money(int city = protzingfors) { return s.money[0][city]; }
    // The indices are firm, brand and city; this one is fixed to the first brand.
    int& stock(int city) { return s.stock[0][0][city]; }
};

TEST_F(Transport, PanelOffersBrandsInStockAndTheOtherCitiesSorted) {
    // Brand 1 gets a quality but no stock and must not be listed. The numbers in the list are
    // brand index plus one, so they run 1, 3 without closing the gap.
    s.brandQuality[0][1] = 0.9f;
    s.brandQuality[0][2] = 1.1f;
    stock(protzingfors) = 300;
    s.stock[0][2][protzingfors] = 50;
    type(amountField, "left over");
    open(modeTransport);
    EXPECT_EQ(panel.texts(), (std::vector<PanelText>{{95, 428, false, "Transportiere"},
                                                     {260, 428, false, "Liter"},
                                                     {320, 470, true, "von Protzingfors nach"}}));
    EXPECT_EQ(control(amountField).text, "");
    EXPECT_EQ(control(stockList).items, (Lines{"1. Lügsteiner, 300 l", "3. Prinzen-Pils, 50 l"}));
    // Nine entries: the origin itself is left out. The price in each entry is the freight from
    // Protzingfors, so another origin would give other texts.
    EXPECT_EQ(
        control(destinationList).items,
        (Lines{"Breitburg, 13 Dollar/100l", "Freistatt, 20 Dollar/100l", "Kha'Sar, 12 Dollar/100l",
               "LaMiella, 19 Dollar/100l", "Lügstein, 11 Dollar/100l",
               "Melkerstiege, 31 Dollar/100l", "Seewehr, 12 Dollar/100l",
               "Thomsdorf, 10 Dollar/100l", "Wolfsburg, 27 Dollar/100l"}));
}

// Freight is litres times 12 / 100, so 250 litres cost exactly 30 and 29.99 is too little. That
// row also lacks a brand, which shows that money is checked first. Lack of money or beer closes
// the panel, while a wrong or missing entry keeps it open. A typed 0 goes through with sound and
// animation, but an empty field is refused. "150.7" moves 150 litres for 18, and "1000000000"
// counts as its first nine digits, 100000000.
TEST_F(Transport, ChecksRunInTheirOrder) {
    const std::string noMoney = warning("Sie haben nicht genügend Geld in der Stadt!");
    const std::string invalid = warning("Ungültige Eingabe!");
    struct Case {
        const char* name;
        bool destination;
        const char* amount;
        Money money;
        bool brand;
        int stock;
        Calls calls;
        int modeAfter;
        int moved;
        Money freight;
    } cases[] = {
        {"no destination",
         false,
         "250",
         1000,
         true,
         500,
         {warning("Bitte wählen Sie einen Zielort.")},
         modeTransport,
         0,
         0},
        {"negative amount", true, "-5", 1000, true, 500, {invalid}, modeTransport, 0, 0},
        {"letters", true, "abc", 1000, true, 500, {invalid}, modeTransport, 0, 0},
        {"money before brand", true, "250", 29.99L, false, 500, {noMoney}, modeButtons, 0, 0},
        {"no brand",
         true,
         "250",
         30,
         false,
         500,
         {warning("Bitte wählen Sie eine Marke.")},
         modeTransport,
         0,
         0},
        {"too little beer",
         true,
         "250",
         30,
         true,
         249,
         {warning("Sie haben nicht genügend Bier in der Stadt!")},
         modeButtons,
         0,
         0},
        {"just enough",
         true,
         "250",
         30,
         true,
         250,
         {"sound 3", "animation 2 3 3"},
         modeButtons,
         250,
         30},
        {"one litre",
         true,
         "1",
         1,
         true,
         250,
         {"sound 3", "animation 2 3 3"},
         modeButtons,
         1,
         0.12L},
        {"fraction",
         true,
         "150.7",
         100,
         true,
         250,
         {"sound 3", "animation 2 3 3"},
         modeButtons,
         150,
         18},
        {"ten digits",
         true,
         "1000000000",
         1e9L,
         true,
         200000000,
         {"sound 3", "animation 2 3 3"},
         modeButtons,
         100000000,
         12000000},
        {"zero", true, "0", 0, true, 10, {"sound 3", "animation 2 3 3"}, modeButtons, 0, 0},
        {"empty", true, "", 0, true, 10, {invalid}, modeTransport, 0, 0},
    };
    for (const Case& c : cases) {
        // Set anew for each row, because a successful transport changes both stocks and the money.
        stock(protzingfors) = c.stock;
        // A start other than 0 shows that the litres are added to the stock there and do not
        // replace it.
        stock(seewehr) = 7;
        money() = c.money;
        open(modeTransport);
        if (c.destination) select(destinationList, "Seewehr, 12 Dollar/100l");
        // The entry contains the stock, so its text must be made from the row; a brand without
        // stock has no entry to select.
        if (c.brand && c.stock > 0) select(stockList, formatText("1. Lügsteiner, %d l", c.stock));
        type(amountField, c.amount);
        EXPECT_EQ(ok(), c.calls) << c.name;
        EXPECT_EQ(game.ui.actionMode, c.modeAfter) << c.name;
        EXPECT_EQ(stock(protzingfors), c.stock - c.moved) << c.name;
        EXPECT_EQ(stock(seewehr), 7 + c.moved) << c.name;
        // Freights such as 0.12 have no exact binary form, hence the tolerance.
        EXPECT_NEAR(static_cast<double>(money()), static_cast<double>(c.money - c.freight), 1e-9)
            << c.name;
    }
}

TEST_F(Transport, EmptyBrandListAsksForABrand) {
    // Ten litres cost 1.20, so the money check passes and the missing brand is what gets reported.
    money() = 100;
    open(modeTransport);
    EXPECT_TRUE(control(stockList).items.empty());
    select(destinationList, "Seewehr, 12 Dollar/100l");
    type(amountField, "10");
    EXPECT_EQ(ok(), Calls{warning("Bitte wählen Sie eine Marke.")});
}

// The sound and the transport itself still happen; just the animation call is dropped while
// another one is running.
TEST_F(Transport, RunningAnimationGetsNoSecond) {
    stock(protzingfors) = 100;
    money() = 100;
    hooks.animating = true;
    open(modeTransport);
    select(destinationList, "Seewehr, 12 Dollar/100l");
    select(stockList, "1. Lügsteiner, 100 l");
    type(amountField, "100");
    EXPECT_EQ(ok(), Calls{"sound 3"});
    EXPECT_EQ(stock(seewehr), 100);
}

// The sender pays the full amount and 95 of every 100 arrive: 1000 sent turns the 10 in Seewehr
// into 960. Unlike in the transport panel, too little money keeps this panel open. A negative
// amount is reported as invalid input even with an empty till.
TEST_F(Transport, MoneyTransferLosesATwentieth) {
    money() = 1000;
    open(modeTransfer);
    EXPECT_EQ(panel.texts(),
              (std::vector<PanelText>{
                  {100, 428, false, "Überweise"},
                  {260, 428, false, "$"},
                  {320, 470, true, "von Protzingfors (   1000 Dollar vorhanden) nach"}}));
    EXPECT_EQ(control(destinationList).items.size(), 9u);
    EXPECT_EQ(control(destinationList).items.front(), "Breitburg");

    struct Case {
        bool destination;
        const char* amount;
        Money money;
        Calls calls;
        int modeAfter;
        // What leaves the origin, 0 for a refused row; the sum that arrives is derived from it.
        Money sent;
    } cases[] = {
        {false, "10", 1000, {warning("Bitte wählen Sie einen Zielort.")}, modeTransfer, 0},
        {true,
         "1000",
         999.99L,
         {warning("Sie haben nicht genügend Geld in der Stadt!")},
         modeTransfer,
         0},
        {true, "1000", 1000, {"sound 2", "animation 2 3 5"}, modeButtons, 1000},
        {true, "-5", 0, {warning("Ungültige Eingabe!")}, modeTransfer, 0},
        {true, "x5", 1000, {warning("Ungültige Eingabe!")}, modeTransfer, 0},
        {true, "", 1000, {warning("Ungültige Eingabe!")}, modeTransfer, 0},
    };
    for (const Case& c : cases) {
        money() = c.money;
        // Both balances are reset for each row, since the successful one changes them.
        money(seewehr) = 10;
        open(modeTransfer);
        if (c.destination) select(destinationList, "Seewehr");
        type(amountField, c.amount);
        EXPECT_EQ(ok(), c.calls) << c.amount;
        EXPECT_EQ(game.ui.actionMode, c.modeAfter);
        EXPECT_EQ(money(), c.money - c.sent);
        EXPECT_EQ(money(seewehr), 10 + c.sent * 95 / 100);
    }
}

}  // namespace
}  // namespace volpara::test
