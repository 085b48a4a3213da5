#include <string>
#include <vector>

#include "test_actions_fixture.h"

namespace volpara::test {
namespace {

class Prices : public ActionsTest {
  protected:
    float& price(int b) { return s.price[0][b][s.selectedCity]; }
};

TEST_F(Prices, PanelShowsOwnedBrandsOnly) {
    s.selectedCity = 1;
    s.brandQuality[0][2] = 1.1f;
    price(0) = 3.75f;
    price(1) = 9.0f;
    price(2) = 1.15f;
    open(modePrices);
    EXPECT_EQ(panel.texts(),
              (std::vector<PanelText>{{532, 440, false, "$"},
                                      {532, 464, false, "$"},
                                      {532, 488, false, "$"},
                                      {15, 440, false, "Ändere Preise in Thomsdorf:"},
                                      {450, 440, true, "Lügsteiner"},
                                      {450, 488, true, "Prinzen-Pils"}}));
    EXPECT_EQ(control(firstPriceField).text, "3.75");
    EXPECT_EQ(control(secondPriceField).text, "");
    EXPECT_EQ(control(thirdPriceField).text, "1.15");
    EXPECT_TRUE(control(secondPriceField).visible);
}

TEST_F(Prices, OkStoresEveryFieldCutToCents) {
    struct Case {
        const char* typed;
        float stored;
    } cases[] = {
        {"1.15", 1.15f}, {"2.30", 2.30f}, {"1.999", 1.99f}, {"12345", 1234.0f},
        {"2,50", 2.50f}, {"0", 0.0f},     {"3x", 3.0f},
    };
    for (const Case& c : cases) {
        open(modePrices);
        type(firstPriceField, c.typed);
        type(secondPriceField, "4.5");
        EXPECT_EQ(ok(), std::vector<std::string>{"sound 2"});
        EXPECT_EQ(game.ui.actionMode, modeButtons);
        EXPECT_EQ(price(0), c.stored) << c.typed;
        // A free slot is written too.
        EXPECT_EQ(price(1), 4.5f);
        EXPECT_EQ(price(2), 0.0f);
    }
}

// A field that holds no price, or a negative one, is refused and no price changes; only the
// empty field of a brand the firm does not own stands for 0.
TEST_F(Prices, FieldsWithoutAPriceChangeNothing) {
    price(0) = 3.75f;
    price(1) = 2.0f;
    const struct {
        ControlId field;
        const char* typed;
    } cases[] = {
        {firstPriceField, "-1"}, {firstPriceField, ""},   {firstPriceField, "x"},
        {firstPriceField, "-"},  {secondPriceField, "x"}, {secondPriceField, "-2"},
    };
    for (const auto& c : cases) {
        open(modePrices);
        type(secondPriceField, "4.5");
        type(c.field, c.typed);
        EXPECT_EQ(ok(), std::vector<std::string>{warning("Ungültige Eingabe!")}) << c.typed;
        EXPECT_EQ(game.ui.actionMode, modePrices);
        EXPECT_EQ(price(0), 3.75f);
        EXPECT_EQ(price(1), 2.0f);
    }
}

// Confirming the shown prices must not wear them down a cent at a time.
TEST_F(Prices, ConfirmingUnchangedPricesKeepsThem) {
    // 1.15f lies slightly below 1.15, so cutting the float itself to cents would give 1.14;
    // repeating the round shows that no such loss builds up.
    price(0) = 1.15f;
    for (int i = 0; i < 3; ++i) {
        open(modePrices);
        ok();
    }
    EXPECT_EQ(price(0), 1.15f);
}

}  // namespace
}  // namespace volpara::test
