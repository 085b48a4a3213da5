/*
 * Feeds script commands to the headless runner and checks the transcript it writes, along with the
 * helpers that split a command line, quote text and turn the game state into JSON. The runner
 * tests share a fixture that sends the transcript to a string stream and keeps the settings file
 * in the test's folder. Where a check needs a fresh window or line count, the test replaces the
 * runner in place.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "frontends/headless/script_runner.h"
#include "frontends/headless/state_json.h"
#include "test_setup_temp_dir.h"

namespace volpara::headless {
namespace {

using Args = std::vector<std::string>;

TEST(UiScriptRunner, SplitsArgumentsWithQuotesAndEscapes) {
    struct Case {
        const char* line;
        std::optional<Args> args;
    };
    const Case cases[] = {
        {"next  3", Args{"next", "3"}},
        {"\tselect ListBox4 \"Wrong Island\"", Args{"select", "ListBox4", "Wrong Island"}},
        {"new name1=\"Zwei Worte\" map=2", Args{"new", "name1=Zwei Worte", "map=2"}},
        {R"(type Edit5 "a \"b\" \\ c")", Args{"type", "Edit5", R"(a "b" \ c)"}},
        {R"(type Edit5 "")", Args{"type", "Edit5", ""}},
        {R"(type Edit5 "a\nb")", Args{"type", "Edit5", R"(a\nb)"}},
        {"state\r", Args{"state"}},
        {"type Edit5 \"open", std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(splitArguments(c.line), c.args) << c.line;
}

TEST(UiScriptRunner, TranscriptTextIsQuotedWithEscapes) {
    EXPECT_EQ(quoted("Kha'Sar"), "\"Kha'Sar\"");
    // A real newline comes out as a backslash and an n, so quoted text stays on one transcript
    // line. splitArguments does not turn that pair back into a newline.
    EXPECT_EQ(quoted("a \"b\"\\\nc"), R"("a \"b\"\\\nc")");
}

// The runner is the last member, so it is built after the folder and the stream and destroyed
// before them; the stream it writes to outlives it.
struct RunnerFixture : ::testing::Test, test::TestFolder {
    std::ostringstream out;
    std::optional<ScriptRunner> runner;

    RunnerFixture() { runner.emplace(out, SettingsFile(path("volpara!.ini")), 1); }

    std::string lastLine() const {
        std::string text = out.str();
        if (!text.empty() && text.back() == '\n') text.pop_back();
        // With a single line rfind returns npos, and npos + 1 wraps to 0, so the whole text is
        // returned.
        return text.substr(text.rfind('\n') + 1);
    }
};

TEST_F(RunnerFixture, ScriptErrorsNameTheirLineAndStopTheScript) {
    struct Case {
        const char* line;
        const char* error;
    };
    // Each row meets a runner in which no game has been started. A control that exists but is not
    // showing "is hidden", while one of the wrong kind, such as Edit1 for click, is reported as no
    // button at all. For next the number is checked before the button: "next 0" fails on its
    // argument, a bare "next" on Button8.
    const Case cases[] = {
        {"jump", "unknown command \"jump\""},
        {"click Button1", "Button1 is hidden"},
        {"click Edit1", "no button \"Edit1\""},
        {"click OKBtn", "no dialog is open"},
        {"select ListBox1 x", "ListBox1 is hidden"},
        {"select Edit1 x", "no list box \"Edit1\""},
        {"type Edit5", "\"type\" takes 2 arguments"},
        {"new map=4", "new: map must be 1, 2 or 3"},
        {"new pro=yes", "new: pro must be 0 or 1"},
        {"new colour=1", "new: unknown option \"colour\""},
        {"new Gast", "new: expected KEY=VALUE, got \"Gast\""},
        {"next 0", "next: \"0\" is not a positive number"},
        {"next", "Button8 is hidden"},
        {"mouse left 1 y", "mouse: bad position"},
        {"mouse up 1 2", "mouse: no button \"up\""},
        {"mouse left 1 2 triple", "mouse: \"triple\""},
        {"answer maybe", "answer \"maybe\""},
        {"menu Quit1", "no menu item \"Quit1\""},
        {"open", "\"open\" takes 1 argument"},
        {"saveas a b", "\"saveas\" takes 1 argument"},
        {"file", "\"file\" takes 1 argument"},
        {"save now", "\"save\" takes 0 arguments"},
        {"state all", "\"state\" takes 0 arguments"},
        {"select ListBox1", "\"select\" takes 2 arguments"},
        {"type Edit5 \"x", "unterminated quote"},
    };
    for (const Case& c : cases) {
        out.str("");
        EXPECT_FALSE(runner->runLine(c.line)) << c.line;
        EXPECT_EQ(lastLine(), std::string("error line ") + "1: " + c.error) << c.line;
        // A new runner starts counting lines at 1 again, which the expected text relies on, and
        // carries nothing over from the failed command.
        runner.emplace(out, SettingsFile((dir / "volpara!.ini").string()), 1);
    }
}

TEST_F(RunnerFixture, RunStopsAtTheFirstErrorOrWhenTheWindowCloses) {
    std::istringstream failing("# comment\n\nmenu on1\nclick Button9\nmenu Info1\n");
    EXPECT_EQ(runner->run(failing), ScriptResult::ScriptError);
    EXPECT_EQ(lastLine(), "error line 4: Button9 is hidden");

    runner.emplace(out, SettingsFile((dir / "volpara!.ini").string()), 1);
    // Cleared after the new runner is built, so that its start-up output cannot disturb the exact
    // comparison below.
    out.str("");
    std::istringstream closing("close\nmenu Info1\n");
    EXPECT_EQ(runner->run(closing), ScriptResult::Closed);
    EXPECT_EQ(out.str(), "closed\n");

    runner.emplace(out, SettingsFile((dir / "volpara!.ini").string()), 1);
    std::istringstream fine("menu off1\nmenu Highscore1\n");
    EXPECT_EQ(runner->run(fine), ScriptResult::Finished);
}

TEST_F(RunnerFixture, EffectsEndBetweenCommandsAndAnimationsRunToTheirEnd) {
    ASSERT_TRUE(runner->runLine("new name1=Gast build=0"));
    EXPECT_EQ(runner->window().sound().soundDeviceId(), 0u) << "start-up sound has ended";
    ASSERT_TRUE(runner->runLine("click Button3"));
    ASSERT_TRUE(runner->runLine("click Button9"));
    // runLine has returned, so both the animation and the sound started by the click must already
    // be over; the next command finds neither.
    EXPECT_FALSE(runner->window().animationRunning());
    EXPECT_EQ(runner->audio().openDevices(), 0u);
    EXPECT_NE(out.str().find("sound 4\nanimation "), std::string::npos);
}

TEST(UiStateJson, NamesFieldsAndWritesNumbersStably) {
    GameState s;
    s.money[0][0] = 20000;
    s.money[0][1] = 1234.5L;
    s.money[0][2] = -0.25L;
    // The float nearest to 3.3 prints as 3.29999995 with nine significant digits, enough to tell
    // any two floats apart.
    s.price[0][0][0] = 3.3f;
    s.companyName[0] = "Protz & \"Söhne\"\n";
    s.standingOrders[0][0] = {3, 1, 2, 500};
    UiFlags ui;
    const std::string json = stateJson(s, ui);
    // rfind with start position 0 can match only at the very beginning, which makes this a prefix
    // test.
    EXPECT_EQ(json.rfind("{\"mapNumber\":1,\"twoPlayerMode\":0,", 0), 0u);
    EXPECT_NE(json.find("\"money\":[[20000,1234.5,-0.25,0,"), std::string::npos);
    EXPECT_NE(json.find("\"price\":[[[3.29999995,0,"), std::string::npos);
    EXPECT_NE(json.find(R"("companyName":["Protz & \"Söhne\"\u000a",)"), std::string::npos);
    EXPECT_NE(json.find(R"("standingOrders":[[{"kind":3,"fromCity":1,"toCity":2,"amount":500},)"),
              std::string::npos);
    EXPECT_NE(json.find(R"("underConstruction":[[[[0,0,0],)"), std::string::npos);
    // The UiFlags fields follow the game state and close the object, with booleans written as 0 or
    // 1.
    EXPECT_TRUE(
        json.ends_with(R"(,"gameRunning":0,"actionMode":0,"soundEnabled":1,"showStandings":1})"));
}

}  // namespace
}  // namespace volpara::headless
