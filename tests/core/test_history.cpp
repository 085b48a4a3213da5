// The figures of the months gone by: recorded as the standings showed them, kept beside a saved
// game only for that game, and written out as CSV.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>

#include "headless_main_window.h"
#include "setup/history_file.h"
#include "setup/new_game.h"
#include "setup/saved_game.h"
#include "simulation/month_record.h"
#include "simulation/no_window.h"
#include "simulation/outcome.h"
#include "simulation/turn.h"
#include "state/map_catalogue.h"
#include "state/text_format.h"
#include "ui/dialogs.h"
#include "ui/history_chart.h"
#include "ui/history_csv.h"
#include "ui/history_window_model.h"
#include "ui/main_window.h"

namespace volpara {
namespace {

using test::readBytes;

// What the standings dialog showed when it was shown, with every firm's value at that moment.
struct ShownStandings {
    int month = 0;
    // The firm whose turn it was; the standings describe it as own and the others through their
    // best rival.
    int current = 0;
    Standings standings;
    // Kept in cents, as in the month records, so that the two can be compared exactly as integers.
    PerCompany<long long> valueCents{};
};

// Stands in for the window during endTurn() and copies the figures whenever the standings dialog
// would appear. The copy has to be made at that moment because the following turns change the
// state. It holds a reference to the game, which must outlive it.
class StandingsWatcher final : public NoWindow {
  public:
    explicit StandingsWatcher(const Game& game) : game_(game) {}
    void showStandingsDialog() override {
        const GameState& s = game_.state;
        // The values start at zero and are filled in by the loop, because the standings do not
        // hold one for each firm.
        ShownStandings shown{s.monthCounter, s.currentCompany, standingsOf(s), {}};
        for (int c = 0; c < companyCount; ++c)
            shown.valueCents[c] = toCents(companyValue(s, c));
        seen.push_back(std::move(shown));
    }
    std::vector<ShownStandings> seen;

  private:
    const Game& game_;
};

// The random generator is seeded before the game is set up, so the starting state is reproducible
// too, and the history starts last because its first record is taken from the finished state.
// Hooks are left to the caller, who must set them before ending a turn.
Game seededGame(NewGameOptions options, std::uint32_t seed) {
    Game game;
    game.settings = SettingsFile(std::make_shared<MemorySettingsStorage>());
    game.random.seed(seed);
    fillMonthNames(game.state);
    startNewGame(game.state, game.ui, game.random, options);
    game.history = startHistory(game.state);
    return game;
}

// Compares two independent views of one game: what the dialog would have shown and what the
// history recorded. With a single player each press ends a month, so 120 presses give 120 dialogs
// and, with the starting record, 121 months.
TEST(History, SeededGameMatchesTheStandingsOfEveryMonth) {
    Game game = seededGame(NewGameOptions{}, 4711);
    StandingsWatcher watcher(game);
    game.hooks = &watcher;
    for (int press = 0; press < 120; ++press)
        endTurn(game);

    const GameHistory& h = game.history;
    ASSERT_EQ(h.months.size(), 121u) << "the start and 120 months";
    EXPECT_EQ(h.firstMonth(), 1);
    // The second entry is -1 because there is no second player.
    EXPECT_EQ(h.humans, (std::array<int, 2>{game.state.player1Company, -1}));
    ASSERT_EQ(watcher.seen.size(), 120u);
    bool someoneSold = false;
    for (const ShownStandings& shown : watcher.seen) {
        // Months count from 1 without gaps, so month 1 is at index 0; the assertion after it
        // confirms this for each dialog.
        const MonthRecord& r = h.months[static_cast<std::size_t>(shown.month - 1)];
        ASSERT_EQ(r.month, shown.month);
        for (int c = 0; c < companyCount; ++c)
            EXPECT_EQ(r.firms[c].valueCents, shown.valueCents[c]) << shown.month << " firm " << c;
        const FirmMonth& own = r.firms[shown.current];
        EXPECT_EQ(own.capacity, shown.standings.own.capacity) << shown.month;
        EXPECT_EQ(own.litresSold, shown.standings.own.sales) << shown.month;
        EXPECT_EQ(own.share, shown.standings.own.share) << shown.month;
        // Rebuilds the best rival's share from the records. Starting from 0 means that a month
        // without rival sales must show 0 as well.
        float best = 0;
        for (int c = 0; c < companyCount; ++c)
            if (c != shown.current && r.firms[c].share > best) best = r.firms[c].share;
        EXPECT_EQ(best, shown.standings.rival.share) << shown.month;
        // Guards against an empty success: if no rival ever sold anything, the comparison of
        // shares would hold trivially.
        someoneSold = someoneSold || best > 0;
        // The first human's sales over the cities must add up to the litres recorded for the firm
        // as a whole.
        long long citySales = 0;
        for (const long long sold : r.humanCitySales[0])
            citySales += sold;
        EXPECT_EQ(citySales, own.litresSold) << shown.month;
    }
    EXPECT_TRUE(someoneSold);
}

TEST(History, FileKeepsEveryFigureAndStaysSmall) {
    NewGameOptions two;
    two.twoPlayers = true;
    Game game = seededGame(two, 99);
    NoWindow none;
    game.hooks = &none;
    game.ui.showStandings = false;
    // Both players press, or one alone once the other went bankrupt.
    while (game.history.months.size() < 1001)
        endTurn(game);
    // The loop above counts records and not presses, because a month can take one press or two.
    const GameHistory& h = game.history;
    ASSERT_EQ(h.months.size(), 1001u);
    // Makes sure that the file really contains a second player's figures, without which the size
    // limit would say less.
    EXPECT_GE(h.humans[1], 0);

    // The number given here must be given again for decoding. The limit allows about 400 bytes for
    // each of the 1001 months.
    const std::string bytes = encodeHistory(h, 0x1234);
    EXPECT_LT(bytes.size(), 400'000u) << "a thousand months, well under a megabyte";
    const std::optional<GameHistory> back = decodeHistory(bytes, 0x1234);
    ASSERT_TRUE(back);
    EXPECT_EQ(*back, h);
}

TEST(History, AnotherGamesOrADamagedFileIsRefused) {
    Game game = seededGame(NewGameOptions{}, 5);
    NoWindow none;
    game.hooks = &none;
    for (int press = 0; press < 12; ++press)
        endTurn(game);
    const std::string bytes = encodeHistory(game.history, 77);
    // Shows that the intact file can be read; otherwise the refusals below would prove nothing.
    ASSERT_TRUE(decodeHistory(bytes, 77));

    EXPECT_FALSE(decodeHistory(bytes, 78)) << "another game";
    EXPECT_FALSE(decodeHistory("", 77));
    EXPECT_FALSE(decodeHistory(bytes + '\0', 77)) << "something appended";
    // Starts with nothing and never reaches the full length, so each piece is a true prefix and
    // must be refused.
    for (std::size_t cut = 0; cut < bytes.size(); cut += 7)
        EXPECT_FALSE(decodeHistory(bytes.substr(0, cut), 77)) << "cut at " << cut;
    for (std::size_t at = 0; at < bytes.size(); at += 5) {
        std::string damaged = bytes;
        // Flips a single bit, so even a slightly altered figure has to be noticed, not only a
        // broken structure.
        damaged[at] = static_cast<char>(damaged[at] ^ 0x10);
        EXPECT_FALSE(decodeHistory(damaged, 77)) << "byte " << at;
    }
}

// A main window on headless services, for saving and loading through the menu.
struct HistoryWindowTest : test::MainWindowTest {
    HistoryWindowTest() {
        window.create(3);
        window.game().ui.showStandings = false;
    }

    // Each click ends a month as long as one human plays.
    void months(int n) {
        for (int i = 0; i < n; ++i)
            window.buttonClick(endTurnButton);
    }
    // The path is queued first because the menu command asks for a file at once.
    void saveAs(const char* name) {
        files.queue(path(name));
        window.menuClick(MenuCommand::SaveGameAs);
    }
    // Discards the output of loading; a test that wants to see it has to queue the path and click
    // the menu itself.
    void open(const char* name) {
        files.queue(path(name));
        window.menuClick(MenuCommand::OpenGame);
        out.str("");
    }
};

TEST_F(HistoryWindowTest, SavedGameTakesItsHistoryAlong) {
    window.menuClick(MenuCommand::NewGame);
    months(5);
    saveAs("game.vsg");
    ASSERT_TRUE(std::filesystem::exists(path("game.vsg-verlauf")));
    // A copy, since the game plays on and its own history grows.
    const GameHistory saved = window.game().history;
    ASSERT_EQ(saved.months.size(), 6u);
    EXPECT_EQ(historyKnownFromText(saved, window.game().state), "") << "known from the start";

    // Brings the running history to 9 records, so equality with the 6 saved ones shows that
    // loading replaced it.
    months(3);
    out.str("");
    open("game.vsg");
    EXPECT_EQ(window.game().history, saved);
}

// The first case is an intact history saved two months earlier under another name, so being
// readable is not enough: it has to belong to the saved game. After each refusal the game opens
// without a message and starts a new history with one record of the current month. Six turns after
// January 1750 that is July.
TEST_F(HistoryWindowTest, ForeignOrDamagedHistoryIsIgnoredQuietly) {
    window.menuClick(MenuCommand::NewGame);
    months(4);
    saveAs("other.vsg");
    months(2);
    saveAs("game.vsg");
    const std::string own = readBytes(path("game.vsg-verlauf"));
    const std::string foreign = readBytes(path("other.vsg-verlauf"));
    out.str("");
    const struct {
        const char* what;
        std::string bytes;
    } cases[] = {
        {"another game's", foreign},
        {"cut", own.substr(0, own.size() / 2)},
        {"garbage", std::string(300, '\x7f')},
    };
    for (const auto& c : cases) {
        test::writeBytes(path("game.vsg-verlauf"), c.bytes);
        files.queue(path("game.vsg"));
        window.menuClick(MenuCommand::OpenGame);
        const std::string shown = out.str();
        out.str("");
        EXPECT_EQ(shown.find("message"), std::string::npos) << c.what << ": " << shown;
        const GameHistory& h = window.game().history;
        ASSERT_EQ(h.months.size(), 1u) << c.what;
        EXPECT_EQ(h.firstMonth(), window.game().state.monthCounter) << c.what;
        EXPECT_EQ(HistoryWindowModel(window.game()).knownFrom(),
                  "Die Zahlen sind ab Juli 1750 bekannt.")
            << c.what;
        // Loading must not overwrite the file it refused.
        EXPECT_EQ(readBytes(path("game.vsg-verlauf")), c.bytes) << c.what << ": left as it was";
    }
}

TEST(History, CsvOfAFixedHistory) {
    GameState s;
    s.mapNumber = 1;
    loadMapNames(s);
    fillMonthNames(s);
    for (int c = 0; c < companyCount; ++c)
        s.companyName[c] = formatText("Firma %d", c);
    // Quotes, a comma and an umlaut in one name exercise the quoting and the encoding of the
    // heading.
    s.companyName[3] = "Bräu \"Zum Anker\", Hafen";
    GameHistory h;
    h.humans = {3, -1};
    // December and the following January, so the output crosses a year boundary.
    for (int m : {12, 13}) {
        MonthRecord r;
        r.month = m;
        // The figures vary with firm and month, so mixed-up columns would show. The first is
        // 300012 for firm 3 in month 12, and the fourth is -50 for firm 0, which covers a negative
        // number.
        for (int c = 0; c < companyCount; ++c)
            r.firms[c] = {100000LL * c + m, 1.25f * static_cast<float>(c), 100LL * c,
                          -50 + 7LL * m * c, 1000LL * c};
        for (int k = 0; k < cityCount; ++k) {
            // City 3 in month 12 has a demand of 1042 and sales of 102.
            r.cityDemand[k] = 1000 + 10 * k + m;
            r.humanCitySales[0][k] = 30 * k + m;
        }
        h.months.push_back(r);
    }
    // Read before the fixture can be rewritten, so a run that writes a changed fixture still
    // compares with the old one and fails.
    const std::string fixture = readBytes(VOLPARA_TEST_DATA "/history.csv");
    const std::string csv = historyCsv(h, s);
    // VOLPARA_WRITE_FIXTURES=1 takes the fixture again; look at it before committing.
    if (std::getenv("VOLPARA_WRITE_FIXTURES"))
        std::ofstream(VOLPARA_TEST_DATA "/history.csv", std::ios::binary) << csv;
    EXPECT_EQ(csv, fixture);
}

// A firm's name that a spreadsheet would take for a formula stays text there.
TEST(History, CsvKeepsANameLikeAFormulaText) {
    GameState s;
    s.mapNumber = 1;
    loadMapNames(s);
    fillMonthNames(s);
    s.companyName[0] = "=HYPERLINK(\"x\")";
    s.companyName[1] = "-1";
    s.companyName[2] = "@A1";
    GameHistory h;
    h.months.push_back(MonthRecord{.month = 1});
    const std::string csv = historyCsv(h, s);
    // A leading =, - or @ gets an apostrophe in front. The first name also contains quotes, so its
    // cell is quoted and the inner quotes are doubled.
    for (const char* cell :
         {",\"'=HYPERLINK(\"\"x\"\"): Wert ($)\",", ",'-1: Wert ($),", ",'@A1: Wert ($),"})
        EXPECT_NE(csv.find(cell), std::string::npos) << cell << "\n" << csv.substr(0, 200);
    // The month begins the line after the heading as a plain number, without an apostrophe.
    EXPECT_NE(csv.find("\r\n1,"), std::string::npos) << "the figures as they were";
}

// For those who cannot tell the colours apart, no two firms share a line pattern either.
TEST(HistoryChart, EachFirmHasItsOwnColourAndItsOwnPattern) {
    // The inner loop starts after c, so each pair is compared once and no firm with itself.
    for (int c = 0; c < companyCount; ++c)
        for (int d = c + 1; d < companyCount; ++d) {
            EXPECT_FALSE(firmLineStyle(c).colour == firmLineStyle(d).colour) << c << " " << d;
            EXPECT_NE(firmLineStyle(c).pattern, firmLineStyle(d).pattern) << c << " " << d;
        }
}

}  // namespace
}  // namespace volpara
