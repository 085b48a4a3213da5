// The English edition speaks English: the transcript of an English game through every panel
// and menu entry (scenarios/english_game.cli, compared with its transcript by the scenario
// test in every build), the captions of the menus, dialogs and boxes and every text of
// po/en.po show no German word but the names of cities, firms and brands.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "actions/controls.h"
#include "state/language.h"
#include "state/map_catalogue.h"
#include "ui/box_texts.h"
#include "ui/dialog_layouts.h"
#include "ui/file_messages.h"
#include "ui/menu_layout.h"

namespace volpara {
namespace {

std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    EXPECT_TRUE(in) << path;
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The names every language shows as they are, longest first so that a name is cut out whole
// before a shorter one inside it.
std::vector<std::string> names() {
    std::vector<std::string> all{"Deutsch"};  // a language by its own name
    for (const MapDefinition& map : mapCatalogue)
        for (const MapRow& row : map.rows)
            for (std::string_view name :
                 {row.cityName, row.brand0, row.brand1, row.brand2, row.companyName})
                all.emplace_back(name);
    std::sort(all.begin(), all.end(),
              [](const std::string& a, const std::string& b) { return a.size() > b.size(); });
    return all;
}

// What of `text` is German once the names and access keys are taken out: an umlaut or a word
// of the list.
std::string germanIn(std::string text) {
    static const std::vector<std::string> allowed = names();
    for (const std::string& name : allowed)
        for (std::size_t at; (at = text.find(name)) != std::string::npos;)
            text.replace(at, name.size(), " ");
    std::erase(text, '&');
    static const std::regex german(
        "ä|ö|ü|Ä|Ö|Ü|ß|\\b(der|die|das|Das|Die|Der|und|von|nach|aus|Sie|Ihre|Ihr|Ihnen|ist|nicht|"
        "mit|ein|eine|einen|für|Brauerei|Lagerhaus|Lager|Marke|Marken|Stadt|Geld|Bier|Liter|"
        "Dollar|Dollars|dollars|Taler|thalers|Runde|Spiel|Spieler|Auftrag|Kosten|vorhanden|"
        "Abbrechen|Verkäufe|Löschen|Neu|Karte|Hilfe|Datei|Spielstand|mal|Punkte|Bitte|bitte|"
        "zu|Zu|town)\\b");
    std::smatch found;
    return std::regex_search(text, found, german) ? found.str() : std::string();
}

// The quoted texts of a transcript line, unescaped.
std::vector<std::string> quotedTexts(const std::string& line) {
    std::vector<std::string> texts;
    bool inside = false;
    std::string current;
    for (std::size_t i = 0; i < line.size(); ++i) {
        if (!inside) {
            if (line[i] == '"') inside = true;
            continue;
        }
        if (line[i] == '\\' && i + 1 < line.size()) {
            current += line[++i] == 'n' ? '\n' : line[i];
        } else if (line[i] == '"') {
            texts.push_back(current);
            current.clear();
            inside = false;
        } else {
            current += line[i];
        }
    }
    return texts;
}

struct EnglishGame : ::testing::Test {
    EnglishGame() { EXPECT_TRUE(setLanguage("en")); }
    ~EnglishGame() override { setLanguage("de"); }
};

TEST_F(EnglishGame, ThePlayedGameShowsNoGermanWord) {
    std::istringstream transcript(
        readFile(VOLPARA_SOURCE_DIR "/tests/scenarios/english_game.expected"));
    int shown = 0;
    for (std::string line; std::getline(transcript, line);)
        for (const std::string& text : quotedTexts(line)) {
            ++shown;
            EXPECT_EQ(germanIn(text), "") << line;
        }
    EXPECT_GT(shown, 100) << "the transcript shows the game's texts";
}

TEST_F(EnglishGame, MenusDialogsAndBoxesShowNoGermanWord) {
    std::vector<std::string_view> captions;
    for (const MenuRow& row : menuRows)
        captions.push_back(row.caption);
    for (const DialogLayout* dialog : dialogLayouts) {
        captions.push_back(dialog->caption);
        for (const DialogItem& item : dialog->items)
            captions.push_back(dialogItemText(item));
    }
    for (const FileDialogTexts* dialog : {&openFileDialogTexts, &saveFileDialogTexts}) {
        captions.push_back(dialog->caption);
        captions.push_back(dialog->acceptCaption);
        for (const FileFilter& filter : dialog->filters)
            captions.push_back(filter.name);
    }
    for (std::string_view text :
         {okCaption, yesCaption, noCaption, cancelCaption, lookInLabel, fileNameLabel,
          fileTypeLabel, helpCaption, helpContentsCaption, helpBackCaption, helpCloseCaption,
          helpMissingText, std::string_view(fileErrorCaption)})
        captions.push_back(text);
    std::vector<std::string> shown;
    for (std::string_view german : captions)
        shown.push_back(tr(std::string(german)));
    // The strip's buttons are made in the language.
    const Controls controls;
    for (const Control& control : controls.all())
        shown.push_back(control.caption);
    for (const std::string& text : shown)
        EXPECT_EQ(germanIn(text), "") << text;
}

// Also the texts no short game shows: the events, the end of a game, the file errors.
TEST_F(EnglishGame, TheCatalogueHoldsNoGermanWord) {
    std::istringstream catalogue(readFile(VOLPARA_SOURCE_DIR "/po/en.po"));
    std::string text;
    bool translation = false;
    int texts = 0;
    const auto finish = [&] {
        if (translation && !text.empty()) {
            ++texts;
            EXPECT_EQ(germanIn(text), "") << text;
        }
        text.clear();
    };
    for (std::string line; std::getline(catalogue, line);) {
        if (line.rfind("msgstr", 0) == 0 || line.rfind("msgid", 0) == 0 ||
            line.rfind("msgctxt", 0) == 0) {
            finish();
            translation = line.rfind("msgstr", 0) == 0;
        }
        for (const std::string& part : quotedTexts(line))
            text += part;
    }
    finish();
    EXPECT_GT(texts, 150);
}

}  // namespace
}  // namespace volpara
