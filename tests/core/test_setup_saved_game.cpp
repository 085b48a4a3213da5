#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <limits>
#include <sstream>

#include "setup/new_game.h"
#include "setup/saved_game.h"
#include "state/map_catalogue.h"
#include "state/text_format.h"
#include "test_setup_temp_dir.h"

namespace volpara {
namespace {

using test::readBytes;
using test::TempDir;
using test::writeBytes;

// Line numbers (0-based) where the blocks of a file start.
constexpr int blockB = 15;
constexpr int blockC = blockB + 20;
constexpr int blockD = blockC + 60;
constexpr int blockE = blockD + 200;
constexpr int blockF = blockE + 1800;
constexpr int blockG = blockF + 1 + 10 + 9 + 1300;

std::vector<std::string> lines(const std::string& file) {
    std::vector<std::string> out;
    std::size_t start = 0;
    for (std::size_t end; (end = file.find("\r\n", start)) != std::string::npos; start = end + 2)
        out.push_back(file.substr(start, end - start));
    EXPECT_EQ(start, file.size()) << "every value ends with CR LF";
    return out;
}

std::string joinLines(const std::vector<std::string>& values, int count, const char* eol) {
    std::string out;
    for (int i = 0; i < count; ++i)
        out += values[static_cast<std::size_t>(i)] + eol;
    return out;
}

// A game several months in, with a value in every table that the file holds.
GameState playedGame(int map, bool twoPlayers) {
    GameState s;
    fillMonthNames(s);
    UiFlags ui;
    Random random;
    random.seed(2024);
    startNewGame(s, ui, random,
                 {.map = map,
                  .proMode = true,
                  .twoPlayers = twoPlayers,
                  .player1Name = "Hans im Glück",
                  .player2Name = "Käpt'n  Blau"});

    s.monthCounter = 27;
    if (twoPlayers) {
        s.currentCompany = s.player2Company;
        s.selectedCity = 8;
        s.player1City = 4;
        s.player2City = 8;
    } else {
        s.selectedCity = 2;
    }
    for (int c = 0; c < companyCount; ++c) {
        s.brandOfferUsed[c] = c % 2;
        s.brandQuality[c][1] = 0.5f + 0.01f * static_cast<float>(c);
        s.brandCostFactor[c][1] = 2.123456789f;
        for (int k = 0; k < cityCount; ++k) {
            s.money[c][k] = -12345.678L + 1000.37L * c * k;
            for (int b = 0; b < brandSlots; ++b) {
                s.capacity[c][b][k] = 100 * (c + b + k);
                s.stock[c][b][k] = 7 * (c * 31 + b * 7 + k);
                s.lastSupply[c][b][k] = 3 * k + b;
                s.lastSales[c][b][k] = 2 * c + b;
                s.price[c][b][k] = 1.15f + 0.1f * static_cast<float>(b) + 1e-7f * c;
                s.productionCost[c][b][k] = 2070.4567L * (b + 1) + c;
                s.underConstruction[c][b][k] = {k, 2 * b, c};
            }
        }
        for (int slot = 0; slot < 4; ++slot)
            s.standingOrders[c][slot] = {slot, c, 9 - slot, 50 * c};
    }
    s.standingOrders[3][5] = {orderFree, 1234, -5, 77};  // stale fields of a free slot
    s.cityWages[3] = 0.97f;
    s.money[0][0] = 1e9L;  // beyond what the encoding holds
    return s;
}

// What a load gives back of `s`: floats to six digits, money and production cost to tenths.
void expectLoadedEqualsSaved(GameState loaded, GameState saved) {
    const auto sixDigits = [](float& f) {
        f = std::strtof(formatText("%g", static_cast<double>(f)).c_str(), nullptr);
    };
    for (float& f : saved.cityWages)
        sixDigits(f);
    for (auto& firm : saved.brandQuality)
        for (float& f : firm)
            sixDigits(f);
    for (auto& firm : saved.brandCostFactor)
        for (float& f : firm)
            sixDigits(f);
    for (auto& firm : saved.price)
        for (auto& brand : firm)
            for (float& f : brand)
                sixDigits(f);
    for (int c = 0; c < companyCount; ++c) {
        for (int k = 0; k < cityCount; ++k) {
            const Money limit = (2147483647.0L / 10) - 10000000;
            const Money expected = std::min(saved.money[c][k], limit);
            EXPECT_LE(loaded.money[c][k], expected + 1e-6L) << c << " " << k;
            EXPECT_GT(loaded.money[c][k], expected - 0.1L) << c << " " << k;
            loaded.money[c][k] = saved.money[c][k];
            for (int b = 0; b < brandSlots; ++b) {
                const Money tenths = std::trunc(saved.productionCost[c][b][k] * 10) / 10;
                EXPECT_NEAR(static_cast<double>(loaded.productionCost[c][b][k]),
                            static_cast<double>(tenths), 1e-9);
                loaded.productionCost[c][b][k] = saved.productionCost[c][b][k];
            }
        }
    }
    EXPECT_EQ(loaded.companyName, saved.companyName);
    EXPECT_EQ(loaded.standingOrders, saved.standingOrders);
    EXPECT_EQ(loaded.underConstruction, saved.underConstruction);
    EXPECT_TRUE(loaded == saved) << "some other field differs";
}

TEST(SavedGame, RoundTripRestoresEveryField) {
    for (const bool twoPlayers : {false, true}) {
        SCOPED_TRACE(twoPlayers ? "two players" : "one player");
        const GameState saved = playedGame(twoPlayers ? 3 : 2, twoPlayers);
        const std::string file = writeSavedGame(saved);
        EXPECT_EQ(lines(file).size(), static_cast<std::size_t>(twoPlayers ? blockG + 2 : blockG));

        // Loaded over a different game, on another map, so every field must come from the file.
        GameState loaded = playedGame(1, !twoPlayers);
        ASSERT_TRUE(readSavedGame(file, loaded));
        expectLoadedEqualsSaved(loaded, saved);
        // Saving what was loaded gives the very same file: nothing drifts from save to save.
        EXPECT_EQ(writeSavedGame(loaded), file);
    }
}

TEST(SavedGame, WritesTheValuesInTheirOrderAndForm) {
    GameState s = playedGame(1, false);
    s.currentCompany = s.player1Company = 2;
    s.selectedCity = 4;
    s.companyName[2] = "Hans im Glück";
    s.brandOfferUsed[2] = 1;
    s.money[2][0] = 1234.56L;
    s.money[2][1] = -0.5L;
    s.money[0][1] = -0.05L;
    s.money[9][9] = -1e12L;
    s.productionCost[1][2][3] = 2070.46L;
    // Broken values from elsewhere still give a file that loads.
    s.cityWages[1] = std::numeric_limits<float>::quiet_NaN();
    s.money[0][2] = std::numeric_limits<Money>::quiet_NaN();
    const std::string bytes = writeSavedGame(s);
    const std::string prefix =
        "27\r\n1\r\n2\r\n4\r\nHans~im~Gl\xFC"
        "ck\r\n1234\r\n0\r\n-8344\r\n";
    EXPECT_EQ(bytes.substr(0, prefix.size()), prefix);
    const std::vector<std::string> file = lines(bytes);
    const struct {
        int line;
        std::string text;
    } cases[] = {
        {0, "27"},
        {1, "1"},
        {2, "2"},
        {3, "4"},
        {4,
         "Hans~im~Gl\xFC"
         "ck"},
        {5, "1234"},
        {6, "0"},                                   // -0.5 truncated toward zero
        {blockB, "1.25"},                           // Lügstein's wages
        {blockB + 1, "800"},                        // and demand
        {blockB + 2, "0"},                          // not a number
        {blockB + 2 * 3, "0.97"},                   // Seewehr's wages as set
        {blockC + 2 * (2 * 3 + 1) + 1, "2.12346"},  // firm 2, slot 1, cost factor to six digits
        {blockD + 2 * 1, "1"},                      // firm 0 city 1: pro-mode warehouse
        {blockD + 2 * 1 + 1, "99999999"},           // (-0.05 + 10000000) * 10 truncated
        {blockD + 2 * 2 + 1, "100000000"},          // not a number: no money
        {blockD + 2 * (2 * 10 + 0) + 1, "100012345"},
        {blockD + 2 * 99 + 1, "-2147483648"},                // debt beyond the int range is clamped
        {blockE + 6 * ((1 * 10 + 3) * 3 + 2) + 3, "20704"},  // production cost in tenths
        {blockE + 6 * ((1 * 10 + 3) * 3 + 2) + 1, "1.35"},   // its price
        {blockF, "132"},
        {blockF + 11, "0"},  // twoPlayerMode
        {blockF + 13, "1"},  // mapNumber
        {blockF + 15, "-1"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(file[static_cast<std::size_t>(c.line)], c.text) << c.line;
}

TEST(SavedGame, NamesAreOneWordEach) {
    const struct {
        std::string name;
        std::string written;
        std::string loaded;
    } cases[] = {
        {"Hans Meier", "Hans~Meier", "Hans Meier"},
        {"a~b", "a~b", "a b"},  // a typed "~" comes back as a space
        {"~x y", "~x~y", "~x y"},
        {"  lead", "lead", "lead"},
        {"Zeile\r\neins", "Zeileeins", "Zeileeins"},
        {"", "~", "~"},
        {std::string(55, 'n') + " x", std::string(55, 'n') + "~x", std::string(55, 'n') + " x"},
    };
    for (const auto& c : cases) {
        GameState s = playedGame(1, false);
        s.companyName[s.currentCompany] = c.name;
        const std::string file = writeSavedGame(s);
        EXPECT_EQ(lines(file)[4], c.written) << c.name;
        GameState loaded;
        ASSERT_TRUE(readSavedGame(file, loaded));
        EXPECT_EQ(loaded.companyName[loaded.currentCompany], c.loaded) << c.name;
    }

    // A name longer than any a player can type is cut; controls in it are dropped.
    std::vector<std::string> values = lines(writeSavedGame(playedGame(1, false)));
    values[4] = std::string(80, 'x') + "\x01";
    GameState loaded;
    ASSERT_TRUE(readSavedGame(joinLines(values, static_cast<int>(values.size()), "\r\n"), loaded));
    EXPECT_EQ(loaded.companyName[loaded.currentCompany], std::string(59, 'x'));
}

TEST(SavedGame, LegacyFileWithoutExtensionLoadsWithTheOldDefaults) {
    const GameState saved = playedGame(3, true);
    const std::vector<std::string> values = lines(writeSavedGame(saved));
    GameState before = playedGame(2, false);
    before.brandOfferUsed.fill(1);

    // Blocks A to E only, with LF alone between the values.
    GameState loaded = before;
    ASSERT_TRUE(readSavedGame(joinLines(values, blockF, "\n"), loaded));
    const int current = saved.currentCompany;
    EXPECT_EQ(loaded.twoPlayerMode, 0);
    EXPECT_EQ(loaded.proMode, 0);
    EXPECT_EQ(loaded.mapNumber, 1);
    EXPECT_EQ(loaded.cityName[0], "Lügstein");
    EXPECT_EQ(loaded.player1Company, current);
    EXPECT_EQ(loaded.player2Company, -1);
    EXPECT_EQ(loaded.player1City, saved.selectedCity);
    EXPECT_EQ(loaded.player2City, -1);
    EXPECT_EQ(loaded.buildTimesEnabled, 0);
    EXPECT_EQ(loaded.eventsEnabled, 1);
    EXPECT_EQ(loaded.companyName[current], saved.companyName[current]);
    EXPECT_EQ(loaded.companyName[saved.player1Company],
              std::string(mapCatalogue[0].rows[saved.player1Company].companyName));
    for (int c = 0; c < companyCount; ++c) {
        EXPECT_EQ(loaded.brandOfferUsed[c], c == current ? saved.brandOfferUsed[c] : 1);
        for (const StandingOrder& order : loaded.standingOrders[c])
            EXPECT_EQ(order.kind, orderFree);
        for (const auto& brand : loaded.underConstruction[c])
            for (const auto& stages : brand)
                EXPECT_EQ(stages, (std::array<int, 3>{}));
    }
    EXPECT_EQ(loaded.capacity, saved.capacity);
    EXPECT_EQ(loaded.stock, saved.stock);
}

TEST(SavedGame, ABrokenExtensionBlockFallsBackToTheOldDefaults) {
    const GameState saved = playedGame(3, true);
    const std::vector<std::string> values = lines(writeSavedGame(saved));
    const struct {
        const char* what;
        int line;
        const char* value;  // replaces the line; nullptr cuts the file there
        int offersRead;     // brand offers of block F read before the break
    } cases[] = {
        {"other marker", blockF, "131", 0},
        {"cut among the offers", blockF + 5, nullptr, 4},
        {"offer 2", blockF + 3, "2", 2},
        {"cut among the orders", blockF + 500, nullptr, 10},
        {"order kind 4", blockF + 20, "4", 10},
        {"order city 10", blockF + 21, "10", 10},
        {"map 4", blockF + 13, "4", 10},
        {"player two missing in a two-player game", blockF + 15, "-1", 10},
        {"current firm not a player's", blockF + 15, "9", 10},
        {"negative construction", blockF + 24, "-1", 10},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<std::string> changed = values;
        int count = static_cast<int>(changed.size());
        if (c.value == nullptr) {
            count = c.line;
        } else {
            changed[static_cast<std::size_t>(c.line)] = c.value;
        }
        GameState loaded = playedGame(1, false);
        for (int& offered : loaded.brandOfferUsed)
            offered = 1 - offered;
        const PerCompany<int> offersBefore = loaded.brandOfferUsed;
        ASSERT_TRUE(readSavedGame(joinLines(changed, count, "\r\n"), loaded));
        for (int firm = 0; firm < companyCount; ++firm) {
            const bool read = firm < c.offersRead || firm == saved.currentCompany;
            EXPECT_EQ(loaded.brandOfferUsed[firm],
                      read ? saved.brandOfferUsed[firm] : offersBefore[firm])
                << firm;
        }
        EXPECT_EQ(loaded.mapNumber, 1);
        EXPECT_EQ(loaded.twoPlayerMode, 0);
        EXPECT_EQ(loaded.player2Company, -1);
        EXPECT_EQ(loaded.player1Company, saved.currentCompany);
        EXPECT_EQ(loaded.standingOrders[0][0].kind, orderFree);
        EXPECT_EQ(loaded.stock, saved.stock);
    }
}

TEST(SavedGame, TwoPlayerFileWithoutNamesKeepsTheCurrentPlayersName) {
    const GameState saved = playedGame(3, true);
    const std::vector<std::string> values = lines(writeSavedGame(saved));
    GameState loaded;
    ASSERT_TRUE(readSavedGame(joinLines(values, blockG, "\r\n"), loaded));
    EXPECT_EQ(loaded.twoPlayerMode, 1);
    EXPECT_EQ(loaded.companyName[saved.player2Company], saved.companyName[saved.player2Company]);
    EXPECT_EQ(loaded.companyName[saved.player1Company],
              std::string(mapCatalogue[2].rows[saved.player1Company].companyName));
}

TEST(SavedGame, AFileBrokenBeforeTheExtensionIsRefusedAndChangesNothing) {
    const std::vector<std::string> values = lines(writeSavedGame(playedGame(2, false)));
    const struct {
        const char* what;
        int line;
        const char* value;  // replaces the line; nullptr cuts the file there
    } cases[] = {
        {"empty", 0, nullptr},
        {"cut in block A", 3, nullptr},
        {"cut in block B", blockB + 5, nullptr},
        {"cut in block D", blockD + 77, nullptr},
        {"cut just before the end of block E", blockF - 1, nullptr},
        {"month 0", 0, "0"},
        {"brand offer 2", 1, "2"},
        {"firm 10", 2, "10"},
        {"city -1", 3, "-1"},
        {"letters for a plain amount", 7, "12a"},
        {"int overflow", blockB + 1, "99999999999"},
        {"not a number", blockB, "abc"},
        {"nan", blockC, "nan"},
        {"infinite price", blockE + 1, "inf"},
        {"warehouse 2", blockD, "2"},
        {"negative demand", blockB + 1, "-800"},
        {"negative capacity", blockE, "-1"},
        {"negative stock", blockE + 5, "-1"},
        {"fraction for an int", blockE + 2, "1.5"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<std::string> changed = values;
        int count = static_cast<int>(changed.size());
        if (c.value == nullptr) {
            count = c.line;
        } else {
            changed[static_cast<std::size_t>(c.line)] = c.value;
        }
        GameState state = playedGame(1, true);
        const GameState before = state;
        EXPECT_FALSE(readSavedGame(joinLines(changed, count, "\r\n"), state));
        EXPECT_TRUE(state == before);
    }
}

TEST(SavedGame, ReaderAcceptsAnyWhiteSpaceBetweenValues) {
    const GameState saved = playedGame(1, false);
    std::string file = writeSavedGame(saved);
    for (std::size_t pos; (pos = file.find("\r\n")) != std::string::npos;)
        file.replace(pos, 2, " \t ");
    GameState loaded;
    ASSERT_TRUE(readSavedGame("\n\n" + file, loaded));
    EXPECT_EQ(writeSavedGame(loaded), writeSavedGame(saved));
}

TEST(SavedGameFile, SavesAndLoadsThroughTheDisk) {
    TempDir dir;
    const std::string path = dir.file("spiel.vsg");
    writeBytes(path, "old contents");
    const GameState saved = playedGame(2, true);
    ASSERT_TRUE(saveGameFile(saved, path));
    EXPECT_EQ(readBytes(path), writeSavedGame(saved));
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()),
                            std::filesystem::directory_iterator()),
              1)
        << "no temporary file is left behind";

    GameState loaded;
    EXPECT_EQ(loadGameFile(path, loaded), LoadOutcome::Loaded);
    EXPECT_EQ(writeSavedGame(loaded), writeSavedGame(saved));
}

TEST(SavedGameFile, FailuresLeaveFilesAndStateAlone) {
    TempDir dir;
    const GameState game = playedGame(1, false);
    EXPECT_FALSE(saveGameFile(game, dir.file("no/such/dir/spiel.vsg")));
    // A directory in the way of the name: the rename fails and nothing else is touched.
    std::filesystem::create_directory(dir.file("taken.vsg"));
    EXPECT_FALSE(saveGameFile(game, dir.file("taken.vsg")));
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()),
                            std::filesystem::directory_iterator()),
              1);

    GameState state = playedGame(3, true);
    const GameState before = state;
    EXPECT_EQ(loadGameFile(dir.file("missing.vsg"), state), LoadOutcome::CannotOpen);
    EXPECT_EQ(loadGameFile(dir.file("taken.vsg"), state), LoadOutcome::CannotOpen);
    writeBytes(dir.file("short.vsg"), "1\r\n0\r\n");
    EXPECT_EQ(loadGameFile(dir.file("short.vsg"), state), LoadOutcome::CannotOpen);
    // A valid game followed by megabytes of padding is no saved game of ours.
    writeBytes(dir.file("huge.vsg"), writeSavedGame(game) + std::string(2 << 20, ' '));
    EXPECT_EQ(loadGameFile(dir.file("huge.vsg"), state), LoadOutcome::CannotOpen);
    // Only plain files are read: a named pipe would otherwise wait for a writer for ever.
    ASSERT_EQ(::mkfifo(dir.file("pipe.vsg").c_str(), 0600), 0);
    EXPECT_EQ(loadGameFile(dir.file("pipe.vsg"), state), LoadOutcome::CannotOpen);
    EXPECT_EQ(loadGameFile("/dev/zero", state), LoadOutcome::CannotOpen);
    EXPECT_TRUE(state == before);
}

}  // namespace
}  // namespace volpara
