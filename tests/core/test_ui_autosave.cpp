#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "headless_main_window.h"
#include "setup/history_file.h"
#include "setup/saved_game.h"
#include "ui/autosave.h"
#include "ui/main_window.h"

namespace volpara {
namespace {

// The entries in memory; a write can be made to fail as a full disk would.
struct FakeStorage final : AutosaveStorage {
    std::map<AutosaveEntry, std::string> entries;
    WriteOutcome failWith = WriteOutcome::Written;
    int writes = 0;

    FileContents read(AutosaveEntry entry, std::size_t limit) const override {
        const auto found = entries.find(entry);
        if (found == entries.end()) return {ReadStatus::Missing, {}};
        if (found->second.size() > limit) return {ReadStatus::TooLarge, {}};
        return {ReadStatus::Ok, found->second};
    }
    WriteOutcome write(AutosaveEntry entry, std::string_view bytes) override {
        ++writes;
        if (failWith != WriteOutcome::Written) return failWith;
        entries[entry] = bytes;
        return WriteOutcome::Written;
    }
    void remove(AutosaveEntry entry) override { entries.erase(entry); }

    bool holdsGame() const { return entries.contains(AutosaveEntry::Game); }
    GameState game() const {
        GameState s;
        EXPECT_TRUE(readSavedGame(entries.at(AutosaveEntry::Game), s));
        return s;
    }
};

using test::Lines;
constexpr const char* resumeQuestion =
    "question \"VOLPARA! - Das Spiel\" \"Das letzte Spiel wurde nicht beendet. Weiterspielen?\"";

// A program run on headless services around a shared storage: each run is one start of the
// program, and a run that goes out of scope without closing is a killed program.
struct ProgramRun : test::HeadlessMainWindow {
    ProgramRun(std::shared_ptr<AutosaveStorage> storage, const std::string& settings)
        : HeadlessMainWindow(SettingsFile(settings)) {
        window.keepAutomaticSaves(std::move(storage));
        window.create(1);
    }
    bool asked() {
        for (const std::string& line : lines())
            if (line.starts_with(resumeQuestion)) return true;
        return false;
    }
    void newGame() { window.menuClick(MenuCommand::NewGame); }
    void next() { window.buttonClick(endTurnButton); }
    GameState& state() { return window.game().state; }
};

struct AutosaveTest : ::testing::Test, test::TestFolder {
    std::shared_ptr<FakeStorage> storage = std::make_shared<FakeStorage>();
    std::unique_ptr<ProgramRun> start() {
        return std::make_unique<ProgramRun>(storage, (dir / "volpara!.ini").string());
    }
};

// Kept at every turn's start with its history; the next start offers it, "Ja" plays it on.
TEST_F(AutosaveTest, AKilledGameIsOfferedAndPlaysOn) {
    GameState before;
    GameHistory history;
    {
        auto run = start();
        run->newGame();
        ASSERT_TRUE(storage->holdsGame());
        EXPECT_EQ(storage->game().monthCounter, 1);
        run->next();
        run->next();
        EXPECT_EQ(storage->game().monthCounter, 3);
        before = run->state();
        history = run->window.game().history;
        ASSERT_EQ(history.months.size(), 3u);
    }  // killed
    auto run = start();
    run->dialogs.queueAnswer(true);
    run->window.offerUnfinishedGame();
    EXPECT_TRUE(run->asked());
    EXPECT_TRUE(run->window.game().ui.gameRunning);
    EXPECT_EQ(writeSavedGame(run->state()), writeSavedGame(before));
    EXPECT_EQ(run->window.game().history, history);
    EXPECT_EQ(run->window.game().ui.actionMode, modeButtons);
    // And plays on from there.
    run->next();
    EXPECT_EQ(storage->game().monthCounter, 4);
}

// "Nein" starts as without it and lets it go; so do a game won, "Neu", "Öffnen" and "Ende".
TEST_F(AutosaveTest, LeftOnPurposeOrEndedItIsNoLongerOffered) {
    struct Case {
        const char* name;
        void (*leave)(ProgramRun& run, const std::string& file);
        bool offeredAfter;
    };
    const Case cases[] = {
        {"killed", [](ProgramRun&, const std::string&) {}, true},
        {"Ende, Ja",
         [](ProgramRun& run, const std::string&) {
             run.dialogs.queueAnswer(true);
             EXPECT_TRUE(run.window.mayClose());
         },
         false},
        {"Ende, Nein",
         [](ProgramRun& run, const std::string&) { EXPECT_FALSE(run.window.mayClose()); }, true},
        {"won",
         [](ProgramRun& run, const std::string&) {
             GameState& s = run.state();
             s.lastSales[s.currentCompany][0][0] = 10000000;
             run.next();
             run.next();  // the empty board plays on, and keeps nothing
         },
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        storage->entries.clear();
        {
            auto run = start();
            run->newGame();
            run->next();
            c.leave(*run, "");
        }
        EXPECT_EQ(storage->holdsGame(), c.offeredAfter);
        auto run = start();
        run->window.offerUnfinishedGame();
        EXPECT_EQ(run->asked(), c.offeredAfter);
        // No answer queued: "Nein" starts as today and lets the game go.
        EXPECT_FALSE(run->window.game().ui.gameRunning);
        EXPECT_FALSE(storage->holdsGame());
    }

    // "Neu" and "Öffnen" put the new game in the old one's place.
    auto run = start();
    run->newGame();
    run->next();
    run->next();
    const std::string file = (dir / "spiel.vsg").string();
    ASSERT_EQ(saveGameFile(run->state(), file), WriteOutcome::Written);
    run->newGame();
    EXPECT_EQ(storage->game().monthCounter, 1);
    run->files.queue(file);
    run->window.menuClick(MenuCommand::OpenGame);
    EXPECT_EQ(storage->game().monthCounter, 3);
}

// Only an automatic save is ever replaced or removed: not a file that is no saved game, and not
// one that another run wrote since.
TEST_F(AutosaveTest, OnlyItsOwnEntriesAreReplacedOrRemoved) {
    storage->entries[AutosaveEntry::Game] = "Notizen des Spielers\r\n";
    auto run = start();
    run->window.offerUnfinishedGame();
    EXPECT_FALSE(run->asked());
    run->newGame();
    EXPECT_EQ(storage->entries[AutosaveEntry::Game], "Notizen des Spielers\r\n");
    const Lines told = run->lines();
    EXPECT_EQ(std::count(told.begin(), told.end(),
                         "message warning \"Dateifehler\" \"Das Spiel kann nicht automatisch "
                         "gespeichert werden.\\nBeim Schreiben der Datei ist ein Fehler "
                         "aufgetreten.\""),
              1);

    // Another run's game, written after this run's: this run's "Ende" leaves it.
    storage->entries.clear();
    run->newGame();
    GameState other = run->state();
    other.monthCounter = 7;
    storage->entries[AutosaveEntry::Game] = writeSavedGame(other);
    run->dialogs.queueAnswer(true);
    EXPECT_TRUE(run->window.mayClose());
    ASSERT_TRUE(storage->holdsGame());
    EXPECT_EQ(storage->game().monthCounter, 7);
}

// A write that fails is told once a run with its reason; the game goes on, and a later turn
// that can be kept again is kept.
TEST_F(AutosaveTest, AFailedWriteIsToldOnceAndTheGameGoesOn) {
    auto run = start();
    run->lines();
    storage->failWith = WriteOutcome::NoSpace;
    run->newGame();
    run->next();
    run->next();
    Lines told = run->lines();
    EXPECT_EQ(std::count(told.begin(), told.end(),
                         "message warning \"Dateifehler\" \"Das Spiel kann nicht automatisch "
                         "gespeichert werden.\\nAuf dem Datenträger ist nicht genug Platz frei.\""),
              1);
    EXPECT_EQ(run->state().monthCounter, 3);
    EXPECT_FALSE(storage->holdsGame());
    storage->failWith = WriteOutcome::Written;
    run->next();
    EXPECT_EQ(storage->game().monthCounter, 4);
}

// A network game, which the server keeps, leaves the local game on purpose and keeps nothing
// here while it lasts.
TEST_F(AutosaveTest, ANetworkGameKeepsNothingHere) {
    auto run = start();
    run->newGame();
    ASSERT_TRUE(storage->holdsGame());
    run->window.playOverTheNetwork(true);
    EXPECT_FALSE(storage->holdsGame());
    run->next();
    EXPECT_FALSE(storage->holdsGame());
    run->window.playOverTheNetwork(false);
    run->next();
    EXPECT_TRUE(storage->holdsGame());
}

// A damaged automatic save is not offered, and a history that is not its game's is not taken.
TEST_F(AutosaveTest, ADamagedSaveIsNotOfferedAndAForeignHistoryNotTaken) {
    {
        auto run = start();
        run->newGame();
        run->next();
    }
    const std::string sound = storage->entries[AutosaveEntry::Game];
    storage->entries[AutosaveEntry::Game] = sound.substr(0, sound.size() / 2);
    {
        auto run = start();
        run->window.offerUnfinishedGame();
        EXPECT_FALSE(run->asked());
    }
    GameState changed;
    ASSERT_TRUE(readSavedGame(sound, changed));
    changed.monthCounter = 9;
    storage->entries[AutosaveEntry::Game] = writeSavedGame(changed);
    auto run = start();
    run->dialogs.queueAnswer(true);
    run->window.offerUnfinishedGame();
    EXPECT_TRUE(run->asked());
    EXPECT_EQ(run->state().monthCounter, 9);
    // The figures are known from the month it was kept in on.
    ASSERT_EQ(run->window.game().history.months.size(), 1u);
    EXPECT_EQ(run->window.game().history.months[0].month, 9);
}

// In files: the folder is made when first needed, the game and its history lie in it as beside
// any saved game, and they go when the game is left.
TEST_F(AutosaveTest, FolderStorageKeepsTheGameWithItsHistory) {
    const std::string folder = autosaveFolderIn((dir / "data").string());
    auto files = std::make_shared<FolderAutosaveStorage>(folder);
    {
        ProgramRun run(files, (dir / "volpara!.ini").string());
        run.newGame();
        run.next();
        ASSERT_TRUE(std::filesystem::is_regular_file(folder + "/spiel.vsg"));
        EXPECT_TRUE(loadHistoryBeside(folder + "/spiel.vsg").has_value());
    }
    ProgramRun run(files, (dir / "volpara!.ini").string());
    run.dialogs.queueAnswer(true);
    run.window.offerUnfinishedGame();
    EXPECT_EQ(run.state().monthCounter, 2);
    EXPECT_EQ(run.window.game().history.months.size(), 2u);
    run.dialogs.queueAnswer(true);
    EXPECT_TRUE(run.window.mayClose());
    EXPECT_TRUE(std::filesystem::is_empty(folder));
}

}  // namespace
}  // namespace volpara
