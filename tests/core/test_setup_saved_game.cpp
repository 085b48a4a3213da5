/*
 * Pins down the saved-game format and how files are read and replaced on disk. playedGame builds a
 * repeatable game, writeSavedGame turns it into text with one value per line, and most tests
 * change, cut or reformat those lines before handing them to readSavedGame. A load either takes
 * over the whole game or returns false and leaves the state as it was. The later tests go through
 * saveGameFile and loadGameFile, covering error results, permission bits, symbolic links and the
 * removal of leftover temporary files. The section offsets below are shared by the tests that
 * address single values, so they must follow any change of the format.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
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

// Line numbers (0-based) where the sections of a file start: the turn at 0, then the cities,
// the brands, the firms' accounts, the breweries, the extension behind its marker (brand offers,
// the game's settings, standing orders and construction) and the two players' names.
constexpr int citiesStart = 15;
// Ten cities with two values each, the wage level and the demand.
constexpr int brandsStart = citiesStart + 20;
// Ten firms with three brand slots each and two values per slot, quality then cost factor. Firm 2,
// slot 1 therefore starts 2 * (2 * 3 + 1) = 14 lines into the section.
constexpr int accountsStart = brandsStart + 60;
// One pair per firm and city, the warehouse flag and the money: 10 * 10 * 2 = 200.
constexpr int breweriesStart = accountsStart + 200;
// Six values per firm, city and slot, nested in that order: 10 * 10 * 3 * 6 = 1800. Capacity comes
// first, price second, production cost fourth and stock sixth.
constexpr int extensionStart = breweriesStart + 1800;
constexpr int settingsStart = extensionStart + 1 + 10;  // twoPlayerMode, proMode, mapNumber, ...
constexpr int ordersStart = settingsStart + 9;
// Thirteen values for each of the 10 * 10 firm and index pairs: the four fields of one standing
// order, followed by three construction stages for each of the three brand slots. The section's
// last value is thus a construction stage.
constexpr int playerNamesStart = ordersStart + 1300;

// Splits at CR LF and returns the values without it. Text after the last CR LF is not returned,
// which is why the end position is checked against the file size.
std::vector<std::string> lines(const std::string& file) {
    std::vector<std::string> out;
    std::size_t start = 0;
    for (std::size_t end; (end = file.find("\r\n", start)) != std::string::npos; start = end + 2)
        out.push_back(file.substr(start, end - start));
    EXPECT_EQ(start, file.size()) << "every value ends with CR LF";
    return out;
}

// Puts eol after each of the first count values, the last one included, so the result ends like a
// complete file. count must not exceed the number of values.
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
    // The fixed seed makes calls with the same arguments give equal games. Tests rely on this when
    // they build the expected game a second time.
    random.seed(2024);
    startNewGame(s, ui, random,
                 {.map = map,
                  .proMode = true,
                  .twoPlayers = twoPlayers,
                  .player1Name = "Hans im Glück",
                  .player2Name = "Käpt'n  Blau"});

    s.monthCounter = 27;
    // The turn belongs to player two here, so the current firm differs from player one's and a
    // load that mixes them up is noticed. The selected city 8 agrees with player two's city.
    if (twoPlayers) {
        s.currentCompany = s.player2Company;
        s.selectedCity = 8;
        s.player1City = 4;
        s.player2City = 8;
    } else {
        s.selectedCity = 2;
    }
    for (int c = 0; c < companyCount; ++c) {
        s.brandOfferUsed[c] = c % 2 == 1;
        s.brandQuality[c][1] = 0.5f + 0.01f * static_cast<float>(c);
        // More digits than the file keeps: the factor is written as 2.12346. The 1e-7 per firm in
        // the prices below is lost in the same way.
        s.brandCostFactor[c][1] = 2.123456789f;
        for (int k = 0; k < cityCount; ++k) {
            s.money[c][k] = -12345.678L + 1000.37L * c * k;
            for (int b = 0; b < brandSlots; ++b) {
                s.capacity[c][b][k] = 100 * (c + b + k);
                // b * 7 + k is 23 at most, below the 31 per firm, so no two firms share a stock
                // figure and swapped firms show up.
                s.stock[c][b][k] = 7 * (c * 31 + b * 7 + k);
                s.lastSupply[c][b][k] = 3 * k + b;
                s.lastSales[c][b][k] = 2 * c + b;
                s.price[c][b][k] = 1.15f + 0.1f * static_cast<float>(b) + 1e-7f * c;
                s.productionCost[c][b][k] = 2070.4567L * (b + 1) + c;
                s.underConstruction[c][b][k] = {k, 2 * b, c};
            }
        }
        // The first four slots cover the order kinds 0 to 3. The amount 50 * c is 0 for firm 0,
        // which is a valid amount.
        for (int slot = 0; slot < 4; ++slot)
            s.standingOrders[c][slot] = {slot, c, 9 - slot, 50 * c};
    }
    // The values lie outside the city range on purpose. They must come back unchanged, while an
    // order in use is refused for a city such as 10 or -1.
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
            // Money is stored as (amount + 10000000) * 10 in an int. The largest int, 2147483647,
            // stands for 214748364.7 - 10000000 = 204748364.7, so the 1e9 in playedGame comes back
            // as that limit.
            const Money limit = (2147483647.0L / 10) - 10000000;
            const Money expected = std::min(saved.money[c][k], limit);
            // The added 10000000 keeps these amounts positive, so truncation lowers them by less
            // than a tenth, debts included: -12345.678 comes back as about -12345.7. The whole
            // amounts in the turn section would give -12345, which is too high to pass, so the
            // accounts section has to win for the current firm.
            EXPECT_LE(loaded.money[c][k], expected + 1e-6L) << c << " " << k;
            EXPECT_GT(loaded.money[c][k], expected - 0.1L) << c << " " << k;
            loaded.money[c][k] = saved.money[c][k];
            for (int b = 0; b < brandSlots; ++b) {
                // Production cost is stored without an added constant, as plain tenths: 2070.4567
                // becomes 20704 and loads as 2070.4.
                const Money tenths = std::trunc(saved.productionCost[c][b][k] * 10) / 10;
                EXPECT_NEAR(static_cast<double>(loaded.productionCost[c][b][k]),
                            static_cast<double>(tenths), 1e-9);
                loaded.productionCost[c][b][k] = saved.productionCost[c][b][k];
            }
        }
    }
    // These fields are compared one by one first, so that a failure names the table; the
    // comparison of the whole state then catches the rest.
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
        // The two closing name lines are written for two players only.
        EXPECT_EQ(lines(file).size(),
                  static_cast<std::size_t>(twoPlayers ? playerNamesStart + 2 : playerNamesStart));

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
    s.brandOfferUsed[2] = true;
    s.money[2][0] = 1234.56L;
    s.money[2][1] = -0.5L;
    s.money[0][1] = -0.05L;
    // Far below what the int can express, so the account is written as the smallest int instead of
    // wrapping round.
    s.money[9][9] = -1e12L;
    s.productionCost[1][2][3] = 2070.46L;
    // Broken values from elsewhere still give a file that loads.
    s.cityWages[1] = std::numeric_limits<float>::quiet_NaN();
    s.money[0][2] = std::numeric_limits<Money>::quiet_NaN();
    const std::string bytes = writeSavedGame(s);
    // The file holds ü as the single byte FC, not as UTF-8. The literal is split after \xFC
    // because the following c is a hex digit and would be read as part of the escape. The last
    // amount is -12345.678 + 1000.37 * 2 * 2 = -8344.198, cut to -8344.
    const std::string prefix =
        "27\r\n1\r\n2\r\n4\r\nHans~im~Gl\xFC"
        "ck\r\n1234\r\n0\r\n-8344\r\n";
    EXPECT_EQ(bytes.substr(0, prefix.size()), prefix);
    const std::vector<std::string> file = lines(bytes);
    // Section offsets plus the nesting give the line. Firm 1, city 3, slot 2 is brewery entry (1 *
    // 10 + 3) * 3 + 2 = 41, so its production cost is at breweriesStart + 6 * 41 + 3. The account
    // of 1234.56 becomes (1234.56 + 10000000) * 10, cut to 100012345.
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
        {6, "0"},                       // -0.5 truncated toward zero
        {citiesStart, "1.25"},          // Lügstein's wages
        {citiesStart + 1, "800"},       // and demand
        {citiesStart + 2, "0"},         // not a number
        {citiesStart + 2 * 3, "0.97"},  // Seewehr's wages as set
        {brandsStart + 2 * (2 * 3 + 1) + 1,
         "2.12346"},                               // firm 2, slot 1, cost factor to six digits
        {accountsStart + 2 * 1, "1"},              // firm 0 city 1: pro-mode warehouse
        {accountsStart + 2 * 1 + 1, "99999999"},   // (-0.05 + 10000000) * 10 truncated
        {accountsStart + 2 * 2 + 1, "100000000"},  // not a number: no money
        {accountsStart + 2 * (2 * 10 + 0) + 1, "100012345"},
        {accountsStart + 2 * 99 + 1, "-2147483648"},  // debt beyond the int range is clamped
        {breweriesStart + 6 * ((1 * 10 + 3) * 3 + 2) + 3, "20704"},  // production cost in tenths
        {breweriesStart + 6 * ((1 * 10 + 3) * 3 + 2) + 1, "1.35"},   // its price
        {extensionStart, "132"},
        {settingsStart, "0"},       // twoPlayerMode
        {settingsStart + 2, "1"},   // mapNumber
        {settingsStart + 4, "-1"},  // player2Company
    };
    for (const auto& c : cases)
        EXPECT_EQ(file[static_cast<std::size_t>(c.line)], c.text) << c.line;
}

TEST(SavedGame, NamesAreOneWordEach) {
    // White space separates values, so a blank inside a name is written as "~" and turned back on
    // loading. A "~" at the very start of the word stays as it is, since names are written without
    // leading blanks. An empty name still needs one word to keep the following values in place,
    // hence "~".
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

    // A name longer than any a player can type is cut; controls in it are dropped, and so are
    // the blanks they leave at the front, so that saving again gives back the same name.
    const struct {
        std::string line;
        std::string loaded;
    } read[] = {
        {std::string(80, 'x') + "\x01", std::string(59, 'x')},
        {"\x01~Hans~Meier", "Hans Meier"},
        {"\x01~~" + std::string(60, 'y'), std::string(59, 'y')},
    };
    // The order of the steps shows in the third case: the control and the blanks at the front go
    // first, then the name is cut, leaving 59 of the 60 letters. Cutting first would leave fewer.
    for (const auto& c : read) {
        std::vector<std::string> values = lines(writeSavedGame(playedGame(1, false)));
        values[4] = c.line;
        GameState loaded;
        ASSERT_TRUE(
            readSavedGame(joinLines(values, static_cast<int>(values.size()), "\r\n"), loaded));
        EXPECT_EQ(loaded.companyName[loaded.currentCompany], c.loaded);
        // A second round trip has to give the same name, otherwise it would change with each save.
        GameState again;
        ASSERT_TRUE(readSavedGame(writeSavedGame(loaded), again));
        EXPECT_EQ(again.companyName[again.currentCompany], c.loaded);
    }
}

TEST(SavedGame, LegacyFileWithoutExtensionLoadsWithTheOldDefaults) {
    const GameState saved = playedGame(3, true);
    const std::vector<std::string> values = lines(writeSavedGame(saved));
    GameState before = playedGame(2, false);
    // All offers are set beforehand so that the loop below can tell which flags the load touches:
    // the file tells only about the current firm, and the other flags keep their earlier value.
    before.brandOfferUsed.fill(true);

    // The main blocks only, with LF alone between the values.
    GameState loaded = before;
    ASSERT_TRUE(readSavedGame(joinLines(values, extensionStart, "\n"), loaded));
    // Without the extension the file does not say who plays. The firm whose turn it was, player
    // two's here, becomes the only player, and the selected city becomes that player's city.
    const int current = saved.currentCompany;
    EXPECT_FALSE(loaded.twoPlayerMode);
    EXPECT_FALSE(loaded.proMode);
    EXPECT_EQ(loaded.mapNumber, 1);
    EXPECT_EQ(loaded.cityName[0], "Lügstein");
    EXPECT_EQ(loaded.player1Company, current);
    EXPECT_EQ(loaded.player2Company, -1);
    EXPECT_EQ(loaded.player1City, saved.selectedCity);
    EXPECT_EQ(loaded.player2City, -1);
    EXPECT_FALSE(loaded.buildTimesEnabled);
    EXPECT_TRUE(loaded.eventsEnabled);
    EXPECT_EQ(loaded.companyName[current], saved.companyName[current]);
    // The main blocks carry one name, the current firm's. The firm that player one had named falls
    // back to its catalogue name on map 1.
    EXPECT_EQ(loaded.companyName[saved.player1Company],
              std::string(mapCatalogue[0].rows[saved.player1Company].companyName));
    for (int c = 0; c < companyCount; ++c) {
        EXPECT_EQ(loaded.brandOfferUsed[c], c == current ? saved.brandOfferUsed[c] : true);
        // The state loaded over had orders and construction under way, so the free slots and zero
        // stages show that the load clears them.
        for (const StandingOrder& order : loaded.standingOrders[c])
            EXPECT_EQ(order.kind, orderFree);
        for (const auto& brand : loaded.underConstruction[c])
            for (const auto& stages : brand)
                EXPECT_EQ(stages, (std::array<int, 3>{}));
    }
    EXPECT_EQ(loaded.capacity, saved.capacity);
    EXPECT_EQ(loaded.stock, saved.stock);
}

TEST(SavedGame, ADamagedExtensionIsRefusedAndOnlyMainBlocksAloneAreOfTheEarlierFormat) {
    // readSavedGame returns true for both Loaded and EarlierFormat; the two are told apart by the
    // state they leave behind.
    enum Outcome { Loaded, EarlierFormat, Refused };
    const GameState onePlayer = playedGame(2, false);
    const GameState twoPlayers = playedGame(3, true);
    // The table keeps plain pointers into these strings, so they have to live as long as the cases
    // do.
    const std::string playerOnesFirm = std::to_string(twoPlayers.player1Company);
    const std::string notTheCurrentFirm = std::to_string((onePlayer.currentCompany + 1) % 10);
    // The settings lie in this order: two-player flag, pro mode, map, player one's firm, player
    // two's firm, player one's city, player two's city, build times, events. Several rows change
    // one value that is valid alone but contradicts another, such as the two-player flag set to 1
    // while player two's firm is -1.
    const struct {
        const char* what;
        bool twoPlayers;
        int line;
        const char* value;  // replaces the line; nullptr cuts the file before it
        Outcome outcome;
        // A tail without a line end imitates a file cut in the middle of a value. "Ber" could be a
        // whole name, so only the line end proves that the last value is complete, and a blank
        // after it does not count.
        const char* tail = "";  // appended after the (cut) file
    } cases[] = {
        {"as saved", false, 0, "27", Loaded},
        {"as saved, two players", true, 0, "27", Loaded},
        {"blank lines after the end", false, 0, "27", Loaded, "\r\n  \t\n"},
        {"a harmless change in range", false, settingsStart + 8, "0", Loaded},
        {"one player, a second firm left by a bankruptcy", false, settingsStart + 4, "5", Loaded},
        {"nothing after the main blocks", false, extensionStart, nullptr, EarlierFormat},
        {"blanks after the main blocks", true, extensionStart, nullptr, EarlierFormat, " \r\n\n"},
        {"cut after the marker", false, extensionStart + 1, nullptr, Refused},
        {"cut among the offers", false, extensionStart + 5, nullptr, Refused},
        {"cut among the settings", false, settingsStart + 3, nullptr, Refused},
        {"cut among the orders", false, ordersStart + 480, nullptr, Refused},
        {"cut before the last value", false, playerNamesStart - 1, nullptr, Refused},
        {"cut inside the marker", false, extensionStart, nullptr, Refused, "13"},
        {"cut inside a value", false, ordersStart + 3, nullptr, Refused, "-"},
        {"cut before the names", true, playerNamesStart, nullptr, Refused},
        {"cut between the names", true, playerNamesStart + 1, nullptr, Refused},
        {"last name cut to one letter", true, playerNamesStart + 1, nullptr, Refused, "B"},
        {"last name cut to three letters", true, playerNamesStart + 1, nullptr, Refused, "Ber"},
        {"last name with a blank but no line end", true, playerNamesStart + 1, nullptr, Refused,
         "Ber "},
        {"last value cut", false, playerNamesStart - 1, nullptr, Refused, "0"},
        {"main blocks cut in their last value", false, extensionStart - 1, nullptr, Refused, "0"},
        {"something else after the main blocks", false, extensionStart, nullptr, Refused, "x"},
        {"something after the end", false, 0, "27", Refused, "0\r\n"},
        {"marker 133", false, extensionStart, "133", Refused},
        {"marker 131", true, extensionStart, "131", Refused},
        {"brand offer 2", false, extensionStart + 3, "2", Refused},
        {"twoPlayerMode 2", false, settingsStart, "2", Refused},
        {"two players without a second", false, settingsStart, "1", Refused},
        {"one player with two names after", true, settingsStart, "0", Refused},
        {"proMode -1", false, settingsStart + 1, "-1", Refused},
        {"map 0", false, settingsStart + 2, "0", Refused},
        {"map 4", true, settingsStart + 2, "4", Refused},
        {"player one's firm 10", false, settingsStart + 3, "10", Refused},
        {"current firm no player's", false, settingsStart + 3, notTheCurrentFirm.c_str(), Refused},
        {"player two's firm 10", true, settingsStart + 4, "10", Refused},
        {"player two missing", true, settingsStart + 4, "-1", Refused},
        {"same firm twice", true, settingsStart + 4, playerOnesFirm.c_str(), Refused},
        {"player one's city 10", false, settingsStart + 5, "10", Refused},
        {"player two's city missing", true, settingsStart + 6, "-1", Refused},
        {"player two's city -2", false, settingsStart + 6, "-2", Refused},
        {"build times 2", false, settingsStart + 7, "2", Refused},
        {"events 2", false, settingsStart + 8, "2", Refused},
        {"order kind 4", false, ordersStart, "4", Refused},
        {"order kind -2", false, ordersStart, "-2", Refused},
        {"order from city 10", false, ordersStart + 1, "10", Refused},
        {"order to city -1", false, ordersStart + 2, "-1", Refused},
        {"order amount -1", false, ordersStart + 3, "-1", Refused},
        {"construction stage -1", false, ordersStart + 4, "-1", Refused},
        {"construction stage of the last firm", true, playerNamesStart - 1, "x", Refused},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const GameState& saved = c.twoPlayers ? twoPlayers : onePlayer;
        std::vector<std::string> changed = lines(writeSavedGame(saved));
        int count = static_cast<int>(changed.size());
        if (c.value == nullptr) {
            count = c.line;
        } else {
            changed[static_cast<std::size_t>(c.line)] = c.value;
        }
        const std::string file = joinLines(changed, count, "\r\n") + c.tail;

        // Loaded over another game on another map, whose every field a load must replace.
        GameState state = playedGame(1, !c.twoPlayers);
        const GameState before = state;
        const bool read = readSavedGame(file, state);
        // Stops the whole test on a mismatch, because the checks below make sense only for the
        // expected outcome.
        ASSERT_EQ(read, c.outcome != Refused);
        switch (c.outcome) {
            case Loaded:
                // Writing the state again must reproduce the changed value as well, but not the
                // tail, which holds only blanks in these rows.
                EXPECT_EQ(writeSavedGame(state), joinLines(changed, count, "\r\n"));
                break;
            case EarlierFormat:
                // The saved games use maps 2 and 3, so map 1 cannot have come from the file's own
                // settings.
                EXPECT_EQ(state.mapNumber, 1);
                EXPECT_FALSE(state.twoPlayerMode);
                EXPECT_EQ(state.player1Company, saved.currentCompany);
                EXPECT_EQ(state.player2Company, -1);
                EXPECT_EQ(state.standingOrders[0][0].kind, orderFree);
                EXPECT_EQ(state.stock, saved.stock);
                break;
            case Refused:
                // A refusal may come as late as the last line, so a reader must not let values
                // reach the caller's state before the whole file has passed.
                EXPECT_TRUE(state == before);
                break;
        }
    }
}

// Covers damage in the main blocks. A file that ends exactly at extensionStart counts as the
// earlier format, so the cut one line before it, with a single brewery value missing, marks the
// boundary from the other side.
TEST(SavedGame, AFileBrokenBeforeTheExtensionIsRefusedAndChangesNothing) {
    const std::vector<std::string> values = lines(writeSavedGame(playedGame(2, false)));
    // Float rows use values that parse well but lie outside what month 27 allows, for instance a
    // quality of 3. The plain amounts in the turn section are checked too: "12a" is refused,
    // although the accounts section holds the same money.
    const struct {
        const char* what;
        int line;
        const char* value;  // replaces the line; nullptr cuts the file there
    } cases[] = {
        {"empty", 0, nullptr},
        {"cut in the turn", 3, nullptr},
        {"cut in the cities", citiesStart + 5, nullptr},
        {"cut in the accounts", accountsStart + 77, nullptr},
        {"cut just before the end of the breweries", extensionStart - 1, nullptr},
        {"month 0", 0, "0"},
        {"brand offer 2", 1, "2"},
        {"firm 10", 2, "10"},
        {"city -1", 3, "-1"},
        {"letters for a plain amount", 7, "12a"},
        {"int overflow", citiesStart + 1, "99999999999"},
        {"not a number", citiesStart, "abc"},
        {"nan", brandsStart, "nan"},
        {"infinite price", breweriesStart + 1, "inf"},
        {"warehouse 2", accountsStart, "2"},
        {"negative demand", citiesStart + 1, "-800"},
        {"negative capacity", breweriesStart, "-1"},
        {"negative stock", breweriesStart + 5, "-1"},
        {"fraction for an int", breweriesStart + 2, "1.5"},
        // Floats that no game reaches by month 27, and that would overflow within a month.
        {"huge quality", brandsStart, "3e+38"},
        {"negative huge quality", brandsStart, "-3e+38"},
        {"negative quality", brandsStart, "-0.5"},
        {"quality below any brand's", brandsStart, "0.3"},
        {"quality beyond any wage level", brandsStart, "3"},
        {"negative huge cost factor", brandsStart + 1, "-3e+38"},
        {"zero cost factor of a brand in use", brandsStart + 1, "0"},
        {"negative wage level", citiesStart, "-0.1"},
        {"wage level beyond any drift", citiesStart, "3"},
        {"negative price", breweriesStart + 1, "-0.01"},
        {"price beyond what can be typed", breweriesStart + 1, "10000"},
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
        // Differs from the file in map and number of players, so a partial load would show in the
        // comparison.
        GameState state = playedGame(1, true);
        const GameState before = state;
        EXPECT_FALSE(readSavedGame(joinLines(changed, count, "\r\n"), state));
        EXPECT_TRUE(state == before);
    }
}

// The floats' limits grow with the months played, as wage levels drift: a long game keeps
// what its rules made of them.
TEST(SavedGame, FloatsALongGameReachesLoad) {
    const std::vector<std::string> values = lines(writeSavedGame(playedGame(2, false)));
    // The same kind of value passes or fails with the month: a wage level of -3.5 loads after 300
    // months, while -0.5 after 30 does not. A zero cost factor is accepted at brandsStart + 5,
    // which is firm 0's unused slot 2, but not for slot 0. The last rows use the largest int as
    // month, where the limit must neither overflow nor let 3e+38 through.
    const struct {
        const char* what;
        const char* month;
        int line;
        const char* value;
        bool loads;
    } cases[] = {
        {"negative wage level after 300 months", "300", citiesStart, "-3.5", true},
        {"negative wage level after 30 months", "30", citiesStart, "-0.5", false},
        {"high wage level and quality", "3000", brandsStart, "45.5", true},
        {"negative price", "600", breweriesStart + 1, "-20", true},
        {"negative cost factor", "600", brandsStart + 1, "-2.5", true},
        {"cost factor of a wage level near zero", "600", brandsStart + 1, "1e+09", true},
        {"cost factor of no wage level in the second month", "2", brandsStart + 1, "500", false},
        {"free slot without a cost factor", "27", brandsStart + 5, "0", true},
        {"month counter at its limit", "2147483647", brandsStart, "1e+07", true},
        {"huge quality at the limit", "2147483647", brandsStart, "3e+38", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<std::string> changed = values;
        changed[0] = c.month;
        changed[static_cast<std::size_t>(c.line)] = c.value;
        GameState state = playedGame(1, true);
        EXPECT_EQ(
            readSavedGame(joinLines(changed, static_cast<int>(changed.size()), "\r\n"), state),
            c.loads);
    }
}

TEST(SavedGame, ReaderAcceptsAnyWhiteSpaceBetweenValues) {
    const GameState saved = playedGame(1, false);
    std::string file = writeSavedGame(saved);
    // The replacement contains no CR LF, so each pass removes one and the loop ends. Blanks can
    // separate the values because names are written without any.
    for (std::size_t pos; (pos = file.find("\r\n")) != std::string::npos;)
        file.replace(pos, 2, " \t ");
    GameState loaded;
    // Only the last value needs a line end after it.
    ASSERT_TRUE(readSavedGame("\n\n" + file + "\n", loaded));
    // The two games are compared as text, since the loaded floats and amounts are rounded.
    EXPECT_EQ(writeSavedGame(loaded), writeSavedGame(saved));
}

TEST(SavedGameFile, SavesAndLoadsThroughTheDisk) {
    TempDir dir;
    const std::string path = dir.file("spiel.vsg");
    // The save has to replace an existing file completely, with nothing of the old contents left
    // at the end.
    writeBytes(path, "old contents");
    const GameState saved = playedGame(2, true);
    ASSERT_EQ(saveGameFile(saved, path), WriteOutcome::Written);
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
    EXPECT_EQ(saveGameFile(game, dir.file("no/such/dir/spiel.vsg")), WriteOutcome::MissingFolder);
    // A directory in the way of the name: the rename fails and nothing else is touched.
    std::filesystem::create_directory(dir.file("taken.vsg"));
    // The folder "taken.vsg" must survive; the count below finds it as the only entry, so the
    // failed saves left no temporary file either.
    EXPECT_EQ(saveGameFile(game, dir.file("taken.vsg")), WriteOutcome::FolderInTheWay);
    // A folder that takes no files.
    if (std::filesystem::is_directory("/proc/self")) {
        EXPECT_EQ(saveGameFile(game, "/proc/spiel.vsg"), WriteOutcome::Failed);
    }
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()),
                            std::filesystem::directory_iterator()),
              1);

    GameState state = playedGame(3, true);
    const GameState before = state;
    EXPECT_EQ(loadGameFile(dir.file("missing.vsg"), state), LoadOutcome::CannotOpen);
    EXPECT_EQ(loadGameFile(dir.file("taken.vsg"), state), LoadOutcome::CannotOpen);
    // Two values of the turn section, readable but incomplete, which gives a different result from
    // a file that cannot be opened.
    writeBytes(dir.file("short.vsg"), "1\r\n0\r\n");
    EXPECT_EQ(loadGameFile(dir.file("short.vsg"), state), LoadOutcome::NotASavedGame);
    // A valid game padded to one byte beyond the largest saved game is no saved game of ours:
    // that byte is all the browser copies of a larger upload beyond the limit.
    std::string padded = writeSavedGame(game);
    // Blanks after the last value are otherwise accepted, so the size alone makes this file fail.
    padded.resize(savedGameFileLimit + 1, ' ');
    writeBytes(dir.file("huge.vsg"), padded);
    EXPECT_EQ(loadGameFile(dir.file("huge.vsg"), state), LoadOutcome::NotASavedGame);
    // Only plain files are read: a named pipe would otherwise wait for a writer for ever.
    ASSERT_EQ(::mkfifo(dir.file("pipe.vsg").c_str(), 0600), 0);
    EXPECT_EQ(loadGameFile(dir.file("pipe.vsg"), state), LoadOutcome::CannotOpen);
    // A device that never ends, so reading until the end of the file would not return.
    EXPECT_EQ(loadGameFile("/dev/zero", state), LoadOutcome::CannotOpen);
    EXPECT_TRUE(state == before);
}

TEST(SavedGameFile, ReplacingAFileKeepsItsPermissionBits) {
    TempDir dir;
    const GameState game = playedGame(1, false);
    // The umask belongs to the whole process. It is set to a known value here, and the old one is
    // put back at the end.
    const mode_t umask = ::umask(022);
    // Mode 0444 shows that a read-only file can still be replaced: a rename needs write permission
    // for the folder, not for the file. The names contain the mode in decimal, so 0600 gives
    // spiel384.vsg.
    for (const mode_t mode : {0600, 0640, 0444}) {
        const std::string path = dir.file("spiel" + std::to_string(mode) + ".vsg");
        writeBytes(path, "old");
        ASSERT_EQ(::chmod(path.c_str(), mode), 0);
        EXPECT_EQ(saveGameFile(game, path), WriteOutcome::Written);
        struct stat info {};
        ASSERT_EQ(::stat(path.c_str(), &info), 0);
        // The mask leaves out the file type, which st_mode holds in its higher bits.
        EXPECT_EQ(info.st_mode & 07777, mode);
        EXPECT_EQ(readBytes(path), writeSavedGame(game));
    }
    // A new file gets what the umask leaves.
    EXPECT_EQ(saveGameFile(game, dir.file("neu.vsg")), WriteOutcome::Written);
    struct stat info {};
    ASSERT_EQ(::stat(dir.file("neu.vsg").c_str(), &info), 0);
    // 0666 without the bits of umask 022 is 0644.
    EXPECT_EQ(info.st_mode & 07777, 0644u);
    ::umask(umask);
}

TEST(SavedGameFile, ALinkIsFollowedUnlessAStrangerPlantedItInASharedFolder) {
    TempDir dir;
    const GameState game = playedGame(1, false);
    const uid_t me = ::geteuid();
    const uid_t stranger = me == 0 ? 65534 : me;  // only root can give a link away
    std::filesystem::create_directory(dir.file("own"));
    // A link is refused only if three things hold together: the folder is shared and has the
    // sticky bit (01777), the link does not belong to the user who saves, and it does not belong
    // to the folder's owner. Linux applies the same rule when fs.protected_symlinks is on.
    const struct {
        const char* what;
        mode_t folderMode;
        uid_t folderOwner;
        uid_t linkOwner;
        bool followed;
    } cases[] = {
        {"own link in an own folder", 0755, me, me, true},
        {"own link in a shared folder", 01777, me, me, true},
        {"stranger's link in a folder without the sticky bit", 0777, me, stranger, true},
        {"stranger's link in a shared folder", 01777, me, stranger, false},
        {"folder owner's link in a shared folder", 01777, stranger, stranger, true},
    };
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.linkOwner != me && stranger == me) {
            std::printf("skipped, needs root: %s\n", c.what);
            continue;
        }
        const std::string folder = dir.file("shared" + std::to_string(++n));
        // The number gives each case its own folder and target, so the result of one cannot pass
        // for that of another.
        const std::string target = dir.file("own/target" + std::to_string(n) + ".vsg");
        writeBytes(target, "old");
        std::filesystem::create_directory(folder);
        std::filesystem::create_symlink(target, folder + "/spiel.vsg");
        std::filesystem::create_directory_symlink(dir.file("own"), folder + "/dir");
        // lchown changes the link itself where chown would change its target; -1 leaves the group
        // alone.
        ASSERT_EQ(::lchown((folder + "/spiel.vsg").c_str(), c.linkOwner, -1), 0);
        ASSERT_EQ(::lchown((folder + "/dir").c_str(), c.linkOwner, -1), 0);
        ASSERT_EQ(::chown(folder.c_str(), c.folderOwner, -1), 0);
        ASSERT_EQ(::chmod(folder.c_str(), c.folderMode), 0);

        EXPECT_EQ(saveGameFile(game, folder + "/spiel.vsg"),
                  c.followed ? WriteOutcome::Written : WriteOutcome::ForeignLink);
        EXPECT_EQ(readBytes(target), c.followed ? writeSavedGame(game) : "old");
        // A save through a link has to replace the target and keep the link, so a rename onto the
        // link's own name would be wrong.
        EXPECT_TRUE(std::filesystem::is_symlink(folder + "/spiel.vsg"));
        // A link to a folder on the way counts alike.
        const std::string through = folder + "/dir/through" + std::to_string(n) + ".vsg";
        EXPECT_EQ(saveGameFile(game, through),
                  c.followed ? WriteOutcome::Written : WriteOutcome::ForeignLink);
        EXPECT_EQ(std::filesystem::exists(through), c.followed);
        ::chmod(folder.c_str(), 0755);
    }
}

// Only the program's own leftovers of the same target go: a user's files that merely look
// like temporary files, of whatever name, stay.
TEST(SavedGameFile, OnlyTheDeadSavesOwnTemporaryFilesAreRemoved) {
    TempDir dir;
    // Provides a process number that is no longer in use: the child ends at once, and waitpid then
    // removes its entry, since a child not waited for would still exist as a zombie. _exit skips
    // the exit handlers and buffered output copied from the parent.
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) ::_exit(0);
    ASSERT_EQ(::waitpid(child, nullptr, 0), child);
    const std::string dead = std::to_string(child);
    // This process also makes the save below, so the save must leave the file with its own number
    // in place and not use that name for its temporary file.
    const std::string running = std::to_string(::getpid());
    // The complete form is this prefix, the process number without leading zeros, a dash and a
    // counter. The rows accept 0 and 99 and reject 100, a missing counter and anything after it.
    const std::string own = ".volpara-spiel.vsg.tmp";
    const struct {
        std::string name;
        bool removed;
    } cases[] = {
        {own + dead + "-0", true},
        {own + dead + "-99", true},
        {own + running + "-0", false},  // a save still under way
        {own + "1-0", false},           // pid 1 always runs
        {own + dead, false},
        {own + dead + "-x", false},
        {own + dead + "-100", false},
        {own + "0" + dead + "-0", false},
        {own + dead + "-0.bak", false},
        {".volpara-anders.vsg.tmp" + dead + "-0", false},  // another target
        {".volpara-spiel.vsg.tmp" + dead + "-0x", false},
        {"spiel.vsg.tmp" + dead + "-0", false},  // the form of other programs
        {"thesis.tmp999999-1", false},
        {"budget.xlsx.tmp77777-0", false},
        {"Urlaubsfotos.tmp4000000-7", false},
        {"volpara-spiel.vsg.tmp" + dead + "-0", false},
        {"spiel.vsg", false},
    };
    for (const auto& c : cases)
        writeBytes(dir.file(c.name), "half a game");
    // The name matches in full, but only files are removed, so this folder has to stay.
    std::filesystem::create_directory(dir.file(own + dead + "-1"));
    // Another user's leftover of the same form is theirs to remove.
    const std::string strangers = own + dead + "-2";
    writeBytes(dir.file(strangers), "theirs");
    const bool root = ::geteuid() == 0;
    // Only root can give the file to another user. Otherwise it stays the test's own, is a
    // leftover like the others and goes, which is why the check below compares its existence with
    // root.
    if (root) {
        ASSERT_EQ(::chown(dir.file(strangers).c_str(), 65534, 65534), 0);
    }

    // Saving is what triggers the removal. The target itself is in the table too, filled with
    // "half a game", and must end up holding the new game.
    EXPECT_EQ(saveGameFile(playedGame(1, false), dir.file("spiel.vsg")), WriteOutcome::Written);
    for (const auto& c : cases)
        EXPECT_EQ(std::filesystem::exists(dir.file(c.name)), !c.removed) << c.name;
    EXPECT_TRUE(std::filesystem::is_directory(dir.file(own + dead + "-1")));
    EXPECT_EQ(std::filesystem::exists(dir.file(strangers)), root);
    EXPECT_EQ(readBytes(dir.file("spiel.vsg")), writeSavedGame(playedGame(1, false)));
}

}  // namespace
}  // namespace volpara
