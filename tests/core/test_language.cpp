/*
 * Exercises the process-wide language setting and what depends on it: choosing a language from
 * locale variables, looking up translations by their German text, plural forms, captions, access
 * keys and high-score lines. The setting is shared state, so the fixture puts it back to German
 * after each test. Tests that need a window set the language first and then drive a headless
 * runner on a settings file in a temporary directory. Two of them play the same game once per
 * language and compare saved bytes or listing lines, so that a translation leaking into stored
 * data shows up as a difference.
 */
#include <gtest/gtest.h>

#include <map>
#include <sstream>
#include <string>

#include "actions/action_panel.h"
#include "frontends/headless/script_runner.h"
#include "state/language.h"
#include "state/map_catalogue.h"
#include "test_setup_temp_dir.h"
#include "ui/box_texts.h"
#include "ui/dialogs.h"
#include "ui/menu_layout.h"

namespace volpara {
namespace {

// The language is the program's one setting; every test leaves it German.
struct LanguageTest : ::testing::Test {
    // Runs even when a fatal assertion has left the test body early, so a test that stops in
    // English cannot disturb the next one.
    ~LanguageTest() override { setLanguage("de"); }
};

TEST_F(LanguageTest, DesktopLocaleChoosesTheLanguageAndFallsBackToGerman) {
    using Environment = std::map<std::string, std::string>;
    struct Case {
        Environment env;
        std::string_view language;
    };
    // LANGUAGE is a list and is tried first: "fr:en" skips fr and gives en, while "fr::es" holds
    // nothing usable and LANG decides. After it the first variable set among LC_ALL, LC_MESSAGES
    // and LANG settles the matter alone: LC_ALL fr_FR gives German although LANG is English.
    // Region, encoding and modifier are ignored, as "en@euro" shows.
    const Case cases[] = {
        {{}, "de"},
        {{{"LANG", "en_GB.UTF-8"}}, "en"},
        {{{"LANG", "de_DE.UTF-8"}}, "de"},
        {{{"LANG", "fr_FR.UTF-8"}}, "de"},
        {{{"LANG", "C"}}, "de"},
        {{{"LANG", "de_DE.UTF-8"}, {"LC_MESSAGES", "en_US.UTF-8"}}, "en"},
        {{{"LC_MESSAGES", "en_US.UTF-8"}, {"LC_ALL", "de_AT.UTF-8"}}, "de"},
        {{{"LC_ALL", "fr_FR.UTF-8"}, {"LANG", "en_US.UTF-8"}}, "de"},
        {{{"LANGUAGE", "fr:en"}, {"LANG", "de_DE.UTF-8"}}, "en"},
        {{{"LANGUAGE", "de:en"}, {"LANG", "en_US.UTF-8"}}, "de"},
        {{{"LANGUAGE", "fr::es"}, {"LANG", "en_US.UTF-8"}}, "en"},
        {{{"LANGUAGE", "EN"}}, "en"},
        {{{"LANGUAGE", ""}, {"LANG", "en@euro"}}, "en"},
    };
    for (const Case& c : cases) {
        // The lookup is passed in as a function, so the cases never touch the real environment. An
        // unset variable reads as an empty string, the same as one set to nothing.
        const std::string_view chosen = languageFromEnvironment([&](std::string_view name) {
            const auto it = c.env.find(std::string(name));
            return it == c.env.end() ? std::string() : it->second;
        });
        std::string described;
        for (const auto& [name, value] : c.env)
            described += name + "=" + value + " ";
        EXPECT_EQ(chosen, c.language) << described;
    }
}

TEST_F(LanguageTest, OnlyLanguagesWithACatalogueCanBeChosen) {
    EXPECT_EQ(language(), "de");
    // A full locale name is accepted and reduced to its language code, which is what language()
    // then reports.
    EXPECT_TRUE(setLanguage("en_GB.UTF-8"));
    EXPECT_EQ(language(), "en");
    EXPECT_FALSE(setLanguage("fr"));
    EXPECT_FALSE(setLanguage(""));
    EXPECT_EQ(language(), "en") << "a refused code keeps the language";
    EXPECT_TRUE(setLanguage("de"));
    EXPECT_EQ(language(), "de");
    // The order counts too: German stands first.
    EXPECT_EQ(availableLanguages(), (std::vector<std::string_view>{"de", "en"}));
}

TEST_F(LanguageTest, GermanIsTheKeyAndStaysWhereNoTranslationExists) {
    EXPECT_STREQ(tr("Nächste Runde"), "Nächste Runde");
    ASSERT_TRUE(setLanguage("en"));
    EXPECT_STREQ(tr("Nächste Runde"), "Next Turn");
    EXPECT_STREQ(tr("März"), "March");
    // Not a key: shown as it came, names of firms and cities above all.
    EXPECT_STREQ(tr("Lügstein"), "Lügstein");
    EXPECT_STREQ(tr(""), "");
    // Only a whole key matches; this is the beginning of "Nächste Runde" and still comes back
    // untranslated.
    EXPECT_STREQ(tr("Nächste"), "Nächste");
    // Null comes back as null, not as an empty string.
    EXPECT_EQ(tr(nullptr), nullptr);
    const char* const english[] = {"January",   "February", "March",    "April",
                                   "May",       "June",     "July",     "August",
                                   "September", "October",  "November", "December"};
    // The English list has twelve entries and is indexed by m, so monthNames may not be longer.
    // The temporary string lives until the comparison is over, which matters because tr may return
    // the very pointer it was given.
    for (std::size_t m = 0; m < monthNames.size(); ++m)
        EXPECT_STREQ(tr(std::string(monthNames[m]).c_str()), english[m]);
}

TEST_F(LanguageTest, EnglishCountsTakeTheirFormAndGermanKeepsItsOne) {
    const char* points = "Gratulation, Sie haben das Spiel gewonnen und %d Punkte erreicht!";
    // German has one text for all counts, so even 1 gives "Punkte". The result is still a format
    // string; trn picks the form and leaves %d unfilled.
    EXPECT_STREQ(trn(points, 1), points);
    EXPECT_STREQ(trn(points, 2), points);
    ASSERT_TRUE(setLanguage("en"));
    EXPECT_STREQ(trn(points, 1), "Congratulations, you have won the game and scored %d point!");
    // Zero takes the plural, and so do 11 and 21: only exactly 1 is singular, not every number
    // that ends in 1.
    for (long long n : {0LL, 2LL, 11LL, 21LL})
        EXPECT_STREQ(trn(points, n), "Congratulations, you have won the game and scored %d points!")
            << n;
}

// A panel that only shows figures has nothing to cancel: English closes it, German keeps
// "Abbrechen" on every panel.
TEST_F(LanguageTest, FigurePanelsAreClosedInEnglish) {
    const test::TempDir dir;
    for (std::string_view code : {"de", "en"}) {
        ASSERT_TRUE(setLanguage(code));
        std::ostringstream out;
        headless::ScriptRunner runner(out, SettingsFile(dir.file("volpara!.ini")), 1);
        ASSERT_TRUE(runner.runLine("new")) << out.str();
        // modeCity comes again at the end to check that "Cancel" from the order panel turns back
        // into "Close" when a panel of figures follows.
        for (ActionMode mode : {modeCity, modeSales, modeMarketShares, modeListOrders,
                                modeTransport, modeDeleteOrder, modeCity}) {
            runner.window().setActionMode(mode);
            const bool figures = mode != modeTransport && mode != modeDeleteOrder;
            EXPECT_EQ(runner.window().controls()[cancelButton].caption, code == "de" ? "Abbrechen"
                                                                        : figures    ? "Close"
                                                                                     : "Cancel")
                << code << ", mode " << mode;
        }
    }
}

// The letter after "&", lower-cased; 0 for a caption without one.
char accessKey(std::string_view caption) {
    const std::size_t at = caption.find('&');
    // An "&" as the last character marks no letter and also gives 0; without this check the next
    // line would read past the end.
    if (at == std::string_view::npos || at + 1 >= caption.size()) return 0;
    const char c = caption[at + 1];
    // Only A to Z are folded. A letter of several UTF-8 bytes yields its first byte, so two
    // different umlauts would count as the same key.
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

TEST_F(LanguageTest, NoTwoItemsOfAMenuShareAnAccessKey) {
    for (std::string_view code : availableLanguages()) {
        ASSERT_TRUE(setLanguage(code));
        // The menu bar's titles, each menu's items, the help window's and a question's buttons.
        // The translation of a temporary is that temporary where there is none: kept as strings.
        const auto shown = [](std::string_view german) {
            return std::string(tr(std::string(german).c_str()));
        };
        // The first group collects the menu bar's titles. Each Menu row opens a further group at
        // the back for the items that follow it, so two menus with two items each give three
        // groups: the titles, then the items of each menu.
        std::vector<std::vector<std::string>> groups(1);
        for (const MenuRow& row : menuRows) {
            if (row.kind == MenuRowKind::Menu) groups.emplace_back();
            if (row.kind == MenuRowKind::Separator) continue;
            const std::string caption = shown(row.caption);
            (row.kind == MenuRowKind::Menu ? groups.front() : groups.back()).push_back(caption);
        }
        // Buttons form groups of their own, since a key need only be unique among captions that
        // are offered together.
        groups.push_back(
            {shown(helpContentsCaption), shown(helpBackCaption), shown(helpCloseCaption)});
        groups.push_back({shown(yesCaption), shown(noCaption)});
        for (const auto& group : groups) {
            std::string keys;
            for (const std::string& caption : group) {
                const char key = accessKey(caption);
                if (key == 0) continue;
                EXPECT_EQ(keys.find(key), std::string::npos)
                    << code << ": \"" << caption << "\" repeats the key " << key;
                keys += key;
            }
        }
    }
}

// The same moves in either language leave the same saved game and the same settings file.
TEST_F(LanguageTest, SavedGamesAndSettingsDoNotDependOnTheLanguage) {
    // Both runs use the same script and the same 7, so only the language and the directory differ.
    const auto play = [](std::string_view code, const test::TempDir& dir) {
        // EXPECT and not ASSERT, here and below, because a fatal assertion cannot be used in a
        // function that returns a value.
        EXPECT_TRUE(setLanguage(code));
        std::ostringstream out;
        headless::ScriptRunner runner(out, SettingsFile(dir.file("volpara!.ini")), 7);
        std::istringstream script(
            "new map=2 name1=\"Gast\" events=1\n"
            "next 3\n"
            "click Button5\n"
            "select ListBox4 \"Grünbach\"\n"
            "type Edit5 500\n"
            "click Button9\n"
            "next 2\n"
            "saveas " +
            dir.file("game.vsg") + "\n");
        EXPECT_EQ(runner.run(script), headless::ScriptResult::Finished) << out.str();
        // Joining both files into one string lets a single comparison cover the saved game and the
        // settings.
        return test::readBytes(dir.file("game.vsg")) + "\n--\n" +
               test::readBytes(dir.file("volpara!.ini"));
    };
    // Each run has its own directory, so the second cannot start from settings the first has
    // written.
    const test::TempDir german;
    const test::TempDir english;
    const std::string saved = play("de", german);
    EXPECT_FALSE(saved.empty());
    EXPECT_EQ(play("en", english), saved);
}

// The settings keep "firm aus city" in every language; English shows it with "from", cutting
// at the last " aus ", since a player's name may hold one too.
TEST_F(LanguageTest, HighScoresShowTheStoredHolderInTheLanguage) {
    struct Case {
        const char* stored;
        const char* german;
        const char* english;
    };
    // In the second case the cut falls before "Wolfsburg" and the earlier " aus " stays in the
    // name. "Niemand" has no city to cut off, so only the unit changes.
    const Case cases[] = {
        {"Gast aus Lügstein", "Gast aus Lügstein  120 Punkte", "Gast from Lügstein  120 points"},
        {"Haus aus Stein aus Wolfsburg", "Haus aus Stein aus Wolfsburg  120 Punkte",
         "Haus aus Stein from Wolfsburg  120 points"},
        {"Niemand", "Niemand  120 Punkte", "Niemand  120 points"},
    };
    const test::TempDir dir;
    for (const Case& c : cases) {
        SettingsFile settings(dir.file("volpara!.ini"));
        settings.writeString("High", "map1", c.stored);
        settings.writeString("High", "Punkte1", "120");
        EXPECT_EQ(highScoreFields(settings).front(), c.german);
        ASSERT_TRUE(setLanguage("en"));
        EXPECT_EQ(highScoreFields(settings).front(), c.english);
        // Back to German, because the next case begins with its German check.
        ASSERT_TRUE(setLanguage("de"));
    }
}

// The listings are names and numbers in fixed-width columns: the same columns in every
// language, only the unit after a firm's value is the language's own.
TEST_F(LanguageTest, ListingsKeepTheirColumns) {
    const auto listings = [](std::string_view code, const test::TempDir& dir) {
        EXPECT_TRUE(setLanguage(code));
        std::ostringstream out;
        headless::ScriptRunner runner(out, SettingsFile(dir.file("volpara!.ini")), 3);
        EXPECT_TRUE(runner.runLine("new map=1 name1=\"Wolfgang Amadeus\" events=0"));
        EXPECT_TRUE(runner.runLine("next 3"));
        std::vector<std::string> lines;
        for (ActionMode mode : {modeSales, modeMarketShares}) {
            runner.window().setActionMode(mode);
            // The items belong to the window's control, so they are copied out before the next
            // mode is set.
            const auto& items = runner.window().controls()[listingList].items;
            lines.insert(lines.end(), items.begin(), items.end());
        }
        return lines;
    };
    const test::TempDir german;
    const test::TempDir english;
    std::vector<std::string> lines = listings("de", german);
    // Guards against two empty listings passing as equal.
    ASSERT_GT(lines.size(), 2u);
    // Turns the German lines into what English must show: "1200 Dollar" becomes "1200 $". The test
    // includes the blank, but only the six letters after it are replaced, so the columns before
    // the unit are compared unchanged.
    for (std::string& line : lines)
        if (line.ends_with(" Dollar")) line.replace(line.size() - 6, 6, "$");
    EXPECT_EQ(listings("en", english), lines);
}

}  // namespace
}  // namespace volpara
