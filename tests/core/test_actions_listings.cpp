/*
 * Checks the lines of the two listings, last month's sales in a city and the firms' market shares,
 * down to the last blank. Both fill the same list box when their panel opens, so the state must be
 * complete before that.
 */
#include <string>
#include <vector>

#include "test_actions_fixture.h"

namespace volpara::test {
namespace {

using Lines = std::vector<std::string>;

class Listings : public ActionsTest {
  protected:
    Listings() {
        // With the brand added this name is longer than either name column, so it shows where the
        // text is cut: after 37 characters in the sales list and after 17 in the market shares.
        s.companyName[1] = "Brauerei Großwallstädter Überlandbräu";
        s.brandQuality[1][1] = 0.9f;
        s.cityDemand.fill(10000);
    }
};

// Columns line up only when names are padded and cut by characters, umlauts included.
TEST_F(Listings, SalesListLastMonthsOffersOfTheCity) {
    s.lastSupply[0][0][0] = 500;
    s.price[0][0][0] = 3.75f;
    s.lastSupply[1][1][0] = 700;
    s.lastSales[1][1][0] = 650;
    s.price[1][1][0] = 2.5f;
    s.capacity[2][0][0] = 1000;   // a brewery here now, but nothing on offer last month
    s.lastSupply[0][0][1] = 900;  // another city
    open(modeSales);
    EXPECT_EQ(panel.texts(),
              (std::vector<PanelText>{{50, 420, false,
                                       "Verkaufszahlen des letzten Monats: (Qualität, Preis, "
                                       "Angebot, Verkauf)"}}));
    EXPECT_EQ(
        control(listingList).items,
        (Lines{"Steinhauer's Lügsteiner" + std::string(14, ' ') + " 1.25, 3.75,    500,      0",
               "Brauerei Großwallstädter Überlandbräu 0.90, 2.50,    700,    650"}));
}

TEST_F(Listings, MarketSharesRelateSalesToAllDemand) {
    s.capacity[0][0][0] = 1000;
    s.lastSales[0][0][0] = 20000;
    s.lastSales[0][0][5] = 5000;
    s.capacity[1][1][3] = 600;
    s.capacity[1][1][4] = 400;
    s.underConstruction[3][0][3] = {0, 0, 1000};  // building only: not listed
    s.lastSales[3][0][3] = 100;
    s.money[1][2] = 1234.4L;
    open(modeMarketShares);
    EXPECT_EQ(
        panel.texts(),
        (std::vector<PanelText>{{40, 415, false, "Firma, Verkauf/Produktion, Marktanteil, Wert"}}));
    // The first firm sold 25000 of the 10 * 10000 demanded, hence 25%. The second firm's value is
    // 30000 for its two breweries plus 1234 in cash.
    EXPECT_EQ(control(listingList).items,
              (Lines{"Steinhauer" + std::string(7, ' ') + "  25000/  1000   25%   15000 Dollar",
                     "Brauerei Großwall      0/  1000    0%   31234 Dollar"}));
}

}  // namespace
}  // namespace volpara::test
