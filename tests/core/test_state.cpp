#include <gtest/gtest.h>

#include <set>

#include "state/map_catalogue.h"
#include "state/random.h"
#include "state/text_format.h"

namespace volpara {
namespace {

TEST(Random, ReplaysTheSameSequenceForTheSameSeed) {
    Random a, b;
    a.seed(12345);
    b.seed(12345);
    for (int i = 0; i < 100; ++i)
        EXPECT_EQ(a(1000), b(1000));
}

// Literal draws, worked out apart from the code from state = state * (346 * 2^32 + 20021) + 1 (mod
// 2^64) and value = bits 32..62 of the state: a changed constant or a changed step shows here, and
// every saved game, scenario and bug report depends on these numbers.
TEST(Random, StepsTheGeneratorAsDocumented) {
    struct Case {
        std::uint32_t seed;
        std::uint64_t afterSeed;  // one step is thrown away
        int draws[6];             // of 1000, 1000, 1000, 10, 3 and 700
        std::uint64_t afterDraws;
    };
    const Case cases[] = {
        {7, 0x97600022374u, {70, 575, 427, 1, 1, 582}, 0xa596f28ad85314a6u},
        {4294967295u, 0x4cdaffffb1ccu, {254, 648, 813, 9, 2, 436}, 0xf6064094981394beu},
    };
    for (const Case& c : cases) {
        Random r;
        r.seed(c.seed);
        EXPECT_EQ(r.rawState(), c.afterSeed) << c.seed;
        const int ranges[] = {1000, 1000, 1000, 10, 3, 700};
        for (int i = 0; i < 6; ++i)
            EXPECT_EQ(r(ranges[i]), c.draws[i]) << c.seed << " draw " << i;
        EXPECT_EQ(r.rawState(), c.afterDraws) << c.seed;
    }
}

// A range of 0 must not reach the modulo. The state still advances, so later draws do not depend
// on whether a range happened to be empty.
TEST(Random, ZeroRangeGivesZeroAndStillDraws) {
    Random r;
    r.seed(1);
    const std::uint64_t before = r.rawState();
    EXPECT_EQ(r(0), 0);
    EXPECT_NE(r.rawState(), before);
}

// Without the discarded step the first draw's parity hardly ever changes between
// neighbouring seeds, so clock seeds would give a player only even or only odd firms.
TEST(Random, FirstDrawAfterNeighbouringSeedsCoversAllFirms) {
    // 200 seeds in a row must reach each of the ten possible first draws at least once.
    std::set<int> firms;
    for (std::uint32_t seed = 1700000000; seed < 1700000200; ++seed) {
        Random r;
        r.seed(seed);
        firms.insert(r(10));
    }
    EXPECT_EQ(firms.size(), 10u);
}

TEST(MapCatalogue, TransportCostIsSymmetricWithZeroDiagonal) {
    GameState s;
    for (int map = 1; map <= 3; ++map) {
        s.mapNumber = map;
        for (int a = 0; a < cityCount; ++a) {
            EXPECT_EQ(transportCost(s, a, a), 0);
            for (int b = 0; b < cityCount; ++b) {
                EXPECT_EQ(transportCost(s, a, b), transportCost(s, b, a)) << map << a << b;
                if (a != b) {
                    EXPECT_GT(transportCost(s, a, b), 0);
                }
            }
        }
    }
}

TEST(MapCatalogue, TransportCostKnownEntries) {
    struct Case {
        int map, from, to, cost;
    };
    const Case cases[] = {{1, 3, 7, 27}, {2, 3, 7, 32}, {3, 3, 7, 15}, {1, 0, 8, 42},
                          {2, 0, 2, 75}, {2, 2, 5, 75}, {3, 0, 2, 42}, {1, 4, 5, 6},
                          {2, 1, 4, 8},  {3, 6, 7, 7},  {2, 0, 5, 50}};
    GameState s;
    for (const Case& c : cases) {
        s.mapNumber = c.map;
        EXPECT_EQ(transportCost(s, c.from, c.to), c.cost) << c.map << ":" << c.from << c.to;
    }
    s.mapNumber = 4;
    // An unknown map costs 0 instead of reading outside the tables.
    EXPECT_EQ(transportCost(s, 0, 1), 0);
}

TEST(MapCatalogue, MorkalasAndWrongIslandCostTheSameToEveryOtherCity) {
    GameState s;
    s.mapNumber = 2;
    // Cities 0 and 5 are left out because each costs 0 to itself but 50 to the other.
    for (int k = 1; k < cityCount; ++k) {
        if (k != 5) {
            EXPECT_EQ(transportCost(s, 0, k), transportCost(s, 5, k));
        }
    }
}

TEST(MapCatalogue, LoadMapNamesFillsDistinctNamesAndIgnoresUnknownMaps) {
    GameState s;
    for (int map = 1; map <= 3; ++map) {
        s.mapNumber = map;
        // A marker that each load has to overwrite.
        s.companyName[3] = "Spieler";
        loadMapNames(s);
        std::set<std::string> firms(s.companyName.begin(), s.companyName.end());
        EXPECT_EQ(firms.size(), 10u);
        for (const std::string& name : s.companyName)
            EXPECT_FALSE(name.empty());
        EXPECT_NE(s.companyName[3], "Spieler");
    }
    s.mapNumber = 3;
    loadMapNames(s);
    EXPECT_EQ(s.cityName[5], "Ankerfeld");
    EXPECT_EQ(s.brandName[5][0], "Ankerfelder Premium");
    EXPECT_EQ(s.brandName[3][2], "Herby´s Herb");
    const GameState before = s;
    // The map number is changed only for the call and then restored, so the comparison would
    // reveal any name the call touched.
    s.mapNumber = 0;
    loadMapNames(s);
    s.mapNumber = 3;
    EXPECT_EQ(s, before);
}

TEST(TextFormat, PadsAndCutsCharactersNotBytes) {
    // In UTF-8 the ü takes two bytes, so counting bytes would add one space instead of two.
    // Likewise "Grö" is four bytes long, and a cut after three would split the ö.
    EXPECT_EQ(padOrCut("Müller", 8), "Müller  ");
    EXPECT_EQ(padOrCut("Brauhaus Lügstein", 10), "Brauhaus L");
    EXPECT_EQ(padOrCut("Größe", 3), "Grö");
    EXPECT_EQ(formatText("%-5.5s|%1.2f", "ab", 1.155f), "ab   |1.15");  // 1.155f lies below 1.155
    // A long result must come back whole, not cut to some fixed buffer size.
    EXPECT_EQ(formatText("%s", std::string(300, 'x').c_str()).size(), 300u);
}

// Formats of only %s, %d and %% are put together without vsnprintf; the text is the same.
TEST(TextFormat, PlainFormatsMatchPrintf) {
    EXPECT_EQ(formatText("Ausführung von Auftrag Nr.%d nicht möglich!", 10),
              "Ausführung von Auftrag Nr.10 nicht möglich!");
    // The smallest int is written as a difference because 2147483648 does not fit an int and the
    // literal would get a wider type than %d expects. Its digits need care too, since negating it
    // overflows.
    EXPECT_EQ(formatText("%d|%d|%d", 0, -7, -2147483647 - 1), "0|-7|-2147483648");
    // An empty argument adds nothing and must not disturb the text around it.
    EXPECT_EQ(formatText("%s's Firma in %s", "Müller", ""), "Müller's Firma in ");
    EXPECT_EQ(formatText("100%% %s%d", "x", 2147483647), "100% x2147483647");
    EXPECT_EQ(formatText("kein Wert"), "kein Wert");
    EXPECT_EQ(formatText("%d%%", 5), "5%");
}

}  // namespace
}  // namespace volpara
