/*
 * Checks the text that the standings and high score dialogs show, built from a bare game state or
 * a settings file without opening a window. standingsOf gathers the figures of the current firm
 * and its best rival, and standingsFields turns them into strings, each own value followed by the
 * rival's. Shares are sales over the demand of all cities together, which namedFirms sets to a
 * round sum so that the percentages are easy to work out.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "ui/dialogs.h"

namespace volpara {
namespace {

using Fields = std::vector<std::string>;

GameState namedFirms() {
    GameState s;
    for (int c = 0; c < companyCount; ++c)
        s.companyName[c] = "Firma " + std::to_string(c);
    for (int k = 0; k < cityCount; ++k)
        s.cityDemand[k] = 1000;  // total 10000 l
    return s;
}

TEST(UiDialogs, StandingsCompareWithTheBestRival) {
    GameState s = namedFirms();
    s.currentCompany = 3;
    // Brand 1 has quality 0 and does not count, which leaves two brands.
    s.brandQuality[3] = {1.0f, 0, 0.8f};
    s.capacity[3][0][3] = 1000;
    s.capacity[3][2][3] = 500;  // two brands in one city: two breweries
    s.hasWarehouse[3][1] = true;
    s.lastSales[3][0][3] = 746;  // 7.46 % shows as " 7.5"
    // Firms 5 and 7 tie; the lower index wins.
    for (int c : {5, 7}) {
        s.brandQuality[c][0] = 1.2f;
        s.capacity[c][0][c] = 2000;
        s.lastSales[c][0][c] = 1500;
    }
    EXPECT_EQ(standingsFields(standingsOf(s)),
              (Fields{"Firma 3", "Firma 5", "2", "1", "2", "1", "1", "0", "1500 l", "2000 l",
                      "746 l", "1500 l", " 7.5%", "15.0%"}));
}

// With no rival selling, the search stays at index 0. The brewery and brand counts are then firm
// 0's own, while litres and share of the rival stay zero.
TEST(UiDialogs, StandingsWithoutSellingRivalShowFirmZeroEvenWhenItIsTheOwn) {
    GameState s = namedFirms();
    s.currentCompany = 0;
    s.brandQuality[0][0] = 1.0f;
    s.capacity[0][0][0] = 1000;
    s.lastSales[0][0][0] = 10000;  // 100 %
    EXPECT_EQ(standingsFields(standingsOf(s)),
              (Fields{"Firma 0", "Firma 0", "1", "1", "1", "1", "0", "0", "1000 l", "0 l",
                      "10000 l", "0 l", "100.0%", " 0.0%"}));
}

TEST(UiDialogs, StandingsOfAWorldWithoutDemandShowNoShares) {
    GameState s = namedFirms();
    // Total demand is the divisor of the share, so a sum of zero must give 0 and not a NaN.
    s.cityDemand.fill(0);
    const Standings standings = standingsOf(s);
    EXPECT_EQ(standings.own.share, 0.0f);
    EXPECT_EQ(standings.rival.share, 0.0f);
    EXPECT_EQ(standingsFields(standings).back(), " 0.0%");
}

TEST(UiDialogs, StandingsSumLitresPastTheIntRange) {
    GameState s = namedFirms();
    s.currentCompany = 1;
    for (int k : {0, 1}) {
        s.capacity[1][0][k] = INT_MAX;  // only an edited file holds such breweries
        s.lastSales[1][0][k] = INT_MAX;
    }
    const Standings standings = standingsOf(s);
    // Twice 2147483647 is 4294967294, which would overflow an int sum.
    EXPECT_EQ(standings.own.capacity, 4294967294LL);
    EXPECT_EQ(standings.own.sales, 4294967294LL);
    const Fields f = standingsFields(standings);
    EXPECT_EQ(f[8], "4294967294 l");  // capacity, own row
    EXPECT_EQ(f[10], "4294967294 l");
}

TEST(UiDialogs, HighScoresFromTheSettingsFile) {
    const std::string path =
        (std::filesystem::path(::testing::TempDir()) / "ui_dialogs_high.ini").string();
    // A file left by an earlier run would put holders into the empty table expected first.
    std::remove(path.c_str());
    SettingsFile settings(path);
    EXPECT_EQ(highScoreFields(settings), (Fields{"  0 Punkte", "  0 Punkte", "  0 Punkte"}));

    settings.writeString("High", "map2", "Gast aus Rohland");
    settings.writeString("High", "Punkte2", "1234");
    // A holder longer than 59 characters is cut to 59.
    settings.writeString("High", "map3", std::string(70, 'x'));
    // Map 3 has a holder but no points entry, so its points read as 0.
    EXPECT_EQ(highScoreFields(settings), (Fields{"  0 Punkte", "Gast aus Rohland  1234 Punkte",
                                                 std::string(59, 'x') + "  0 Punkte"}));
    std::remove(path.c_str());
}

}  // namespace
}  // namespace volpara
