/*
 * Drives a main window through its menu commands on headless services and checks what it tells the
 * user, what it paints and what becomes of the game. Sounds, captions, messages, dialogs and help
 * calls are recorded as text; lines() hands out the record and empties it, so a test drains it
 * before the step it wants to look at. Answers and file names are queued before the command that
 * asks for them: a question without an answer counts as no, a file dialog without a name as
 * cancelled. Drawing is recorded apart, in canvas.calls, which the tests clear themselves.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "headless_main_window.h"
#include "setup/saved_game.h"
#include "state/map_geometry.h"
#include "state/text_format.h"
#include "ui/main_window.h"

namespace volpara {
namespace {

using test::Lines;

// A main window as the program starts it.
struct WindowFixture : test::MainWindowTest {
    // The start-up sound is still in the record when a test body begins, so a test that does not
    // drain it finds "sound 5" first.
    WindowFixture() { window.create(1); }

    void newGame() {
        window.menuClick(MenuCommand::NewGame);
        // Drops what starting the game recorded, so that the test sees the lines of its own steps.
        lines();
    }
};

TEST_F(WindowFixture, StartUpHidesTheStripAndPlaysTheStartUpSound) {
    EXPECT_EQ(lines(), (Lines{"sound 5"}));
    for (const Control& c : window.controls().all())
        EXPECT_FALSE(c.visible) << c.name;
    EXPECT_EQ(window.caption(), initialCaption);
    // The month names are filled in at start-up, before there is a game.
    EXPECT_EQ(window.game().state.monthName[2], "März");
    EXPECT_EQ(window.game().ui.actionMode, modeNone);
}

TEST_F(WindowFixture, CaptionNamesFirmCityMonthAndYear) {
    newGame();
    GameState& s = window.game().state;
    // Firm and city are set by hand so that the expected caption does not depend on how the new
    // game chose them.
    s.companyName[s.currentCompany] = "Gast";
    s.selectedCity = 2;
    const std::string city = s.cityName[2];
    struct Case {
        int month;
        const char* date;
    };
    // Months count from 1 = Januar 1750, and the division by 12 rounds down, so month 0 is
    // Dezember 1749. INT_MAX - 1 is 178956970 * 12 + 6: Juli of 1750 + 178956970. INT_MIN - 1 no
    // longer fits an int; it is -178956971 * 12 + 3, which gives April of 1750 - 178956971.
    for (const Case& c :
         {Case{1, "Januar 1750"}, Case{12, "Dezember 1750"}, Case{13, "Januar 1751"},
          Case{14, "Februar 1751"}, Case{0, "Dezember 1749"}, Case{INT_MAX, "Juli 178958720"},
          Case{INT_MIN, "April -178955221"}}) {
        s.monthCounter = c.month;
        window.updateWindowTitle();
        const std::string expected = "VOLPARA! - Gast in " + city + ", " + c.date;
        EXPECT_EQ(window.caption(), expected);
        EXPECT_EQ(lines(), (Lines{"caption \"" + expected + "\""}));
    }
}

TEST_F(WindowFixture, MenuTicksFollowTheirSwitches) {
    EXPECT_TRUE(window.menuTicks().standings);
    window.menuClick(MenuCommand::StandingsOnOff);
    EXPECT_FALSE(window.menuTicks().standings);
    EXPECT_FALSE(window.game().ui.showStandings);
    window.menuClick(MenuCommand::StandingsOnOff);
    EXPECT_TRUE(window.menuTicks().standings);
    EXPECT_TRUE(window.game().ui.showStandings);

    window.menuClick(MenuCommand::SoundOff);
    EXPECT_FALSE(window.game().ui.soundEnabled);
    EXPECT_FALSE(window.menuTicks().soundOn);
    EXPECT_TRUE(window.menuTicks().soundOff);
    window.menuClick(MenuCommand::HighScores);  // silent now
    window.menuClick(MenuCommand::SoundOn);
    EXPECT_TRUE(window.game().ui.soundEnabled);
    EXPECT_TRUE(window.menuTicks().soundOn);
    EXPECT_FALSE(window.menuTicks().soundOff);
    // Nothing was drained before, so this is the record of the whole test: neither the switches
    // nor the high scores added a sound.
    EXPECT_EQ(lines(), (Lines{"sound 5",
                              "dialog HighDialog \"  0 Punkte\" \"  0 Punkte\" "
                              "\"  0 Punkte\""}));
}

TEST_F(WindowFixture, CloseQuery) {
    lines();
    EXPECT_TRUE(window.mayClose()) << "no game: closes without asking";
    EXPECT_TRUE(lines().empty());

    newGame();
    const GameState before = window.game().state;
    const std::string caption = window.caption();
    // No answer is queued, so the question is answered with no, and the game must stay exactly as
    // it was.
    EXPECT_FALSE(window.mayClose());
    EXPECT_EQ(lines(), (Lines{"question \"VOLPARA! - Das Spiel\" \"Wollen Sie das Spiel wirklich "
                              "beenden?\" no"}));
    EXPECT_EQ(window.game().state, before);
    EXPECT_EQ(window.caption(), caption);
    EXPECT_EQ(window.game().ui.actionMode, modeButtons);

    dialogs.queueAnswer(true);
    EXPECT_TRUE(window.mayClose());
    EXPECT_EQ(lines(), (Lines{"question \"VOLPARA! - Das Spiel\" \"Wollen Sie das Spiel wirklich "
                              "beenden?\" yes",
                              "help quit"}));
    // A yes ends the game inside mayClose itself, before any window is closed.
    EXPECT_FALSE(window.game().ui.gameRunning);

    // The command closes nothing by itself: it leaves a request with the host, which is taken
    // here.
    window.menuClick(MenuCommand::Exit);
    EXPECT_TRUE(host.takeCloseRequest()) << "Exit1 goes through the ordinary close request";
}

TEST_F(WindowFixture, NewGameCancelledChangesNothing) {
    newGame();
    const GameState before = window.game().state;
    const std::string caption = window.caption();
    headless::NewGameAnswer cancel;
    cancel.cancel = true;
    // A map picked before cancelling must not reach the game.
    cancel.map = 3;
    dialogs.setNewGameAnswer(cancel);
    window.menuClick(MenuCommand::NewGame);
    // The dialog is the sole entry: a new caption or a sound would show that the game had been
    // touched.
    EXPECT_EQ(lines(), (Lines{"dialog NGDialog"}));
    EXPECT_EQ(window.game().state, before);
    EXPECT_EQ(window.caption(), caption);
}

TEST_F(WindowFixture, NewGamePaintsMapThenIconsThenMarkThenStrip) {
    headless::NewGameAnswer answer;
    answer.map = 2;
    dialogs.setNewGameAnswer(answer);
    window.menuClick(MenuCommand::NewGame);
    // Drops what the command itself may have drawn, so that index 0 is the first call of the
    // repaint.
    canvas.calls.clear();
    window.paintIfInvalidated();
    // One call for the map, one for the brewery, four edges for each of the two frames and one for
    // the strip make 11. The frames therefore start at 2 and 6, and the strip is at 10.
    ASSERT_GE(canvas.calls.size(), 11u);
    EXPECT_EQ(canvas.calls[0], "picture 2 at 0,0");
    EXPECT_EQ(canvas.calls[1].rfind("picture 6 at ", 0), 0u) << "the home brewery";
    // The selected city's mark: a black frame just outside its rectangle, a white one on it.
    const HitRect& hit = cityHitRect[1][static_cast<std::size_t>(window.game().state.selectedCity)];
    // The top edge, one pixel high. Hit rectangles include xTo while drawn ones end before their
    // right side: with xFrom 100 and xTo 119 the white edge runs 100 to 120 and the black one 99
    // to 121.
    EXPECT_EQ(canvas.calls[2], formatText("black %d,%d-%d,%d", hit.xFrom - 1, hit.yFrom - 1,
                                          hit.xTo + 2, hit.yFrom));
    EXPECT_EQ(canvas.calls[6],
              formatText("white %d,%d-%d,%d", hit.xFrom, hit.yFrom, hit.xTo + 1, hit.yFrom + 1));
    EXPECT_EQ(canvas.calls[10], "fill 0,401-792,514");
    canvas.calls.clear();
    window.paintIfInvalidated();
    EXPECT_TRUE(canvas.calls.empty()) << "painted once per invalidation";
}

TEST_F(WindowFixture, SaveAsksForANameUntilOneCanBeWritten) {
    window.menuClick(MenuCommand::SaveGame);
    EXPECT_EQ(lines(), (Lines{"sound 5"})) << "no game: nothing to save";

    newGame();
    // Loading a file does not make it the one Save writes to.
    ASSERT_EQ(saveGameFile(window.game().state, path("loaded.vsg")), WriteOutcome::Written);
    // If loading set the name for Save, the Save below would write to loaded.vsg without asking,
    // and game.vsg would not appear.
    files.queue(path("loaded.vsg"));
    window.menuClick(MenuCommand::OpenGame);
    lines();
    // Each name that cannot be written is answered with why, and the dialog comes back.
    files.queue(path("missing-dir/game"));
    // The name is given without an extension; the file that appears is game.vsg.
    files.queue(path("game"));
    window.menuClick(MenuCommand::SaveGame);
    EXPECT_TRUE(std::filesystem::exists(path("game.vsg")));
    EXPECT_EQ(lines(), (Lines{"message warning \"Dateifehler\" \"Der Spielstand konnte nicht "
                              "gespeichert werden.\\nDer Ordner ist nicht vorhanden.\""}));

    // Save now writes to the confirmed name without asking.
    std::filesystem::remove(path("game.vsg"));
    // No file name is queued, so if Save asked here the dialog would be cancelled and the file
    // would not come back.
    window.menuClick(MenuCommand::SaveGame);
    EXPECT_TRUE(std::filesystem::exists(path("game.vsg")));
    EXPECT_TRUE(lines().empty());

    // When that name can no longer be written, Save says so and falls back to Save as.
    std::filesystem::remove(path("game.vsg"));
    // A folder of the same name makes the write fail on any platform, without touching access
    // rights.
    std::filesystem::create_directory(path("game.vsg"));
    files.queue(path("other"));
    window.menuClick(MenuCommand::SaveGame);
    EXPECT_EQ(lines(), (Lines{"message warning \"Dateifehler\" \"Der Spielstand konnte nicht "
                              "gespeichert werden.\\nUnter diesem Namen gibt es bereits einen "
                              "Ordner.\""}));
    EXPECT_TRUE(std::filesystem::is_regular_file(path("other.vsg")));

    // A cancelled Save as keeps the game and the remembered name.
    window.menuClick(MenuCommand::SaveGameAs);
    EXPECT_TRUE(lines().empty());
}

// Names that cannot be remembered are told once a run, with the reason; the game goes on.
TEST_F(WindowFixture, SettingsThatCannotBeWrittenAreToldOnce) {
    // A folder in the place of the settings file makes writing it fail.
    std::filesystem::create_directory(path("volpara!.ini"));
    headless::NewGameAnswer answer;
    answer.names["Edit1"] = "Hans";
    dialogs.setNewGameAnswer(answer);
    lines();
    window.menuClick(MenuCommand::NewGame);
    const Lines first = lines();
    EXPECT_NE(std::find(first.begin(), first.end(),
                        "message warning \"Dateifehler\" \"Die Einstellungen konnten nicht "
                        "gespeichert werden.\\nUnter diesem Namen gibt es bereits einen Ordner.\""),
              first.end());
    EXPECT_TRUE(window.game().ui.gameRunning);

    // The same name is entered again, so the second game meets the same failure and has to stay
    // silent about it.
    dialogs.setNewGameAnswer(answer);
    window.menuClick(MenuCommand::NewGame);
    for (const std::string& line : lines())
        EXPECT_EQ(line.find("Einstellungen"), std::string::npos) << line;
    EXPECT_TRUE(window.game().ui.gameRunning);
}

TEST_F(WindowFixture, LoadReplacesTheGameOrRefusesAndChangesNothing) {
    newGame();
    // Month 14 is Februar 1751, which tells the saved game from the new one started next.
    window.game().state.monthCounter = 14;
    ASSERT_EQ(saveGameFile(window.game().state, path("saved.vsg")), WriteOutcome::Written);
    const GameState saved = window.game().state;

    newGame();
    // A mode other than the one a loaded game starts in, so a refused load that reset the mode
    // would be noticed.
    window.setActionMode(modeTransport);
    const GameState before = window.game().state;
    {
        // Binary mode keeps the line ends as written. The file opens but stops after two lines, so
        // it is refused for its content and not as unreadable.
        std::FILE* f = std::fopen(path("broken.vsg").c_str(), "wb");
        std::fputs("3\r\n0\r\n", f);
        std::fclose(f);
    }
    const struct {
        const char* name;
        const char* text;
    } refused[] = {
        {"broken.vsg", "Die Datei ist kein gültiger Spielstand."},
        {"absent.vsg", "Datei kann nicht geöffnet werden"},
        {"", "Datei kann nicht geöffnet werden"},  // the folder itself
    };
    for (const auto& c : refused) {
        files.queue(path(c.name));
        window.menuClick(MenuCommand::OpenGame);
        EXPECT_EQ(lines(),
                  (Lines{std::string("message warning \"Dateifehler\" \"") + c.text + "\""}))
            << c.name;
        EXPECT_EQ(window.game().state, before);
        EXPECT_EQ(window.game().ui.actionMode, modeTransport);
    }

    files.queue(path("saved.vsg"));
    canvas.calls.clear();
    window.menuClick(MenuCommand::OpenGame);
    EXPECT_EQ(window.game().state.monthCounter, 14);
    EXPECT_EQ(window.game().state.currentCompany, saved.currentCompany);
    EXPECT_TRUE(window.game().ui.gameRunning);
    EXPECT_EQ(window.game().ui.actionMode, modeButtons);
    // A load that succeeds says nothing but the new caption.
    const Lines shown = lines();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_NE(shown[0].find("Februar 1751"), std::string::npos);
    // Map and icons are drawn at once, before the strip switches.
    ASSERT_GE(canvas.calls.size(), 2u);
    // paintIfInvalidated is not called here, so these calls come from the menu command itself.
    EXPECT_EQ(canvas.calls[0], "picture " + std::to_string(saved.mapNumber) + " at 0,0");
    EXPECT_EQ(canvas.calls.back(), "fill 0,401-792,514");
}

TEST_F(WindowFixture, AboutDialogIsModelessAndShownOnce) {
    lines();
    window.menuClick(MenuCommand::Info);
    // The dialog is still open, so the second click adds no line; after its OK it can be opened
    // again.
    window.menuClick(MenuCommand::Info);
    EXPECT_EQ(lines(), (Lines{"dialog InfoDialog"}));
    dialogs.clickInfoOk();
    window.menuClick(MenuCommand::Info);
    EXPECT_EQ(lines(), (Lines{"dialog InfoDialog"}));
    window.menuClick(MenuCommand::HelpContents);
    EXPECT_EQ(lines(), (Lines{"help contents"}));
}

TEST_F(WindowFixture, AnActionsAnimationIsReportedAndRunsOnTheTimer) {
    std::vector<int> started;
    window.setAnimationListener([&](int city, int target, int kind) {
        started.insert(started.end(), {city, target, kind});
    });
    window.startAnimation(2, 5, animationBeerAway);
    EXPECT_TRUE(window.animationRunning());
    int ticks = 0;
    // The limit of 100 turns an animation that never stops its timer into a failed count instead
    // of a hanging test.
    while (timer.enabled() && ticks < 100) {
        window.animationTick();
        ++ticks;
    }
    EXPECT_EQ(ticks, 51);
    // One report of city, target and kind for the whole run: the phase that follows by itself runs
    // on the same timer but does not call the listener.
    EXPECT_EQ(started, (std::vector<int>{2, 5, 3})) << "the chained phase is not an action's";
}

}  // namespace
}  // namespace volpara
