/*
 * Turns page events into calls on the online game or the core window and sends the page its
 * visible state as one JSON text. Clicks, menu commands and network actions go through run(),
 * which calls the handler, settles a requested close, then paints and mirrors. Timer and sound
 * events skip that and go straight to the core. select() and setText() write the player's input
 * into the control models, where the next handler finds it. The online game reports back through
 * the online callbacks, which may come between handlers.
 */
#include "frontends/web/web_game.h"

#include <emscripten.h>

#include <array>
#include <cmath>
#include <memory>

#include "actions/action_panel.h"
#include "frontends/web/page_json.h"
#include "state/language.h"
#include "state/map_geometry.h"
#include "state/text_format.h"
#include "ui/box_texts.h"
#include "ui/help_pages.h"
#include "ui/menu_layout.h"
#include "ui/sound.h"

namespace volpara::web {

namespace {

// clang-format off
EM_JS(void, pageMirror, (const char* json), { Module.page.mirror(JSON.parse(UTF8ToString(json))); });
// These calls are synchronous and UTF8ToString copies the text before they return, so callers may
// pass the c_str() of a temporary.
EM_JS(void, pageSetCaption, (const char* caption), { Module.page.setCaption(UTF8ToString(caption)); });
EM_JS(void, pageEndProgram, (), { Module.page.endProgram(); });
EM_JS(void, pageTakeTexts, (const char* json), { Module.page.takeTexts(JSON.parse(UTF8ToString(json))); });
EM_JS(void, pageBuildMenu, (const char* json), { Module.page.buildMenu(JSON.parse(UTF8ToString(json))); });
EM_JS(void, pageAfterStart, (const char* json), { Module.page.afterStart(JSON.parse(UTF8ToString(json))); });
EM_JS(void, pageOnlineCreated, (const char* json), { Module.page.online.created(JSON.parse(UTF8ToString(json))); });
EM_JS(void, pageOnlineTurn, (), { Module.page.online.turnArrived(); });
EM_JS(void, pageOnlineLeft, (), { Module.page.online.left(); });
// A link to a network game in the address: the page takes that seat once the game runs.
EM_JS(int, pageJoinsAtStart, (), { return location.hash.includes('game=') ? 1 : 0; });
// clang-format on

std::string kindName(ControlKind kind) {
    switch (kind) {
        case ControlKind::ListBox:
            return "listbox";
        case ControlKind::Edit:
            return "edit";
        case ControlKind::Button:
            break;
    }
    return "button";
}

std::string controlJson(const Control& c) {
    // jsonString brings its own quotes, hence the bare %s for names, captions and texts; the kind
    // is a fixed plain word and is quoted in the format.
    return formatText(
        "{\"name\":%s,\"kind\":\"%s\",\"left\":%d,\"top\":%d,\"width\":%d,\"height\":%d,"
        "\"visible\":%s,\"caption\":%s,\"items\":%s,\"selected\":%d,\"text\":%s,"
        "\"fixedPitch\":%s}",
        jsonString(std::string(c.name)).c_str(), kindName(c.kind).c_str(), c.left, c.top, c.width,
        c.height, jsonBool(c.visible), jsonString(c.caption).c_str(),
        jsonArray(c.items, jsonString).c_str(), c.selected, jsonString(c.text).c_str(),
        jsonBool(c.fontName == fontFixedPitch));
}

std::string menuJson() {
    return jsonArray(menuRows, [](const MenuRow& row) {
        const char* kind = row.kind == MenuRowKind::Menu        ? "menu"
                           : row.kind == MenuRowKind::Separator ? "separator"
                                                                : "command";
        // The command goes out as its enum number, the same one menuClick() casts back and
        // stateJson() uses as the key of a tick.
        return formatText(
            "{\"kind\":\"%s\",\"name\":%s,\"caption\":%s,\"command\":%d,"
            "\"checkable\":%s}",
            kind, jsonString(std::string(row.name)).c_str(), jsonText(row.caption).c_str(),
            static_cast<int>(row.command), jsonBool(row.checkable));
    });
}

std::string fileDialogJson(const FileDialogTexts& texts) {
    const std::string patterns = jsonArray(texts.filters, [](const FileFilter& filter) {
        return jsonString(std::string(filter.pattern));
    });
    return formatText("{\"caption\":%s,\"accept\":%s,\"patterns\":%s}",
                      jsonText(texts.caption).c_str(), jsonText(texts.acceptCaption).c_str(),
                      patterns.c_str());
}

// The start pages of the help to try in turn.
std::string helpPagesJson() {
    return jsonArray(helpStartPages(language()),
                     [](const std::string& page) { return jsonString("help/" + page); });
}

// The texts of the boxes the page makes itself.
std::string boxTextsJson() {
    return formatText(
        "{\"ok\":%s,\"yes\":%s,\"no\":%s,\"cancel\":%s,\"open\":%s,\"save\":%s,"
        "\"fileName\":%s,\"helpCaption\":%s,\"helpContents\":%s,\"helpBack\":%s,"
        "\"helpClose\":%s,\"helpMissing\":%s,\"helpPages\":%s}",
        jsonText(okCaption).c_str(), jsonText(yesCaption).c_str(), jsonText(noCaption).c_str(),
        jsonText(cancelCaption).c_str(), fileDialogJson(openFileDialogTexts).c_str(),
        fileDialogJson(saveFileDialogTexts).c_str(), jsonText(fileNameLabel).c_str(),
        jsonText(helpCaption).c_str(), jsonText(helpContentsCaption).c_str(),
        jsonText(helpBackCaption).c_str(), jsonText(helpCloseCaption).c_str(),
        jsonText(helpMissingText).c_str(), helpPagesJson().c_str());
}

std::string soundListJson() {
    std::string json = "[";
    // Effects are numbered from 1 but the JSON array from 0, so entry 0 holds the file of sound 1.
    for (int n = 1; n <= soundEffectCount; ++n) {
        if (n > 1) json += ',';
        json += jsonString(soundFileName(n));
    }
    return json + "]";
}

// A point of each city's name that selects it, found the way a click finds the city: the first
// in reading order, so only the city's own hit rectangle need be searched.
std::string cityPointsJson(int mapNumber) {
    // Map numbers count from 1 and the table from 0; a number outside 1 to mapCount gives an empty
    // list instead of a bad index.
    if (mapNumber < 1 || mapNumber > mapCount) return "[]";
    const auto& rects = cityHitRect[static_cast<std::size_t>(mapNumber - 1)];
    std::array<Point, cityCount> points;
    // An x of -1 marks a city whose point is not found yet. It keeps the loops below going, and
    // goes out as it is if no point turns up.
    points.fill(Point{.x = -1});
    for (int k = 0; k < cityCount; ++k) {
        const HitRect& r = rects[static_cast<std::size_t>(k)];
        Point& p = points[static_cast<std::size_t>(k)];
        // Both loop conditions test p.x, so the first hit ends the whole scan and not just its
        // row. The bounds are inclusive, and the comparison with k drops points that cityAt gives
        // to another city.
        for (int y = r.yFrom; y <= r.yTo && p.x < 0; ++y)
            for (int x = r.xFrom; x <= r.xTo && p.x < 0; ++x)
                if (cityAt(mapNumber, -1, x, y) == k) p = {x, y};
    }
    return jsonArray(points, [](Point p) { return formatText("[%d,%d]", p.x, p.y); });
}

// Control numbers arrive from the page as plain integers; this check comes before each cast to
// ControlId.
bool validControl(int control) {
    return control >= 0 && control < controlCount;
}

// onlineJson() puts these words between quotes without escaping, so they have to stay free of
// quotes and backslashes.
const char* phaseName(online::OnlinePhase phase) {
    switch (phase) {
        case online::OnlinePhase::Offline:
            return "offline";
        case online::OnlinePhase::Connecting:
            return "connecting";
        case online::OnlinePhase::InStep:
            return "in-step";
        case online::OnlinePhase::Resyncing:
            return "resyncing";
        case online::OnlinePhase::Waiting:
            return "waiting";
        case online::OnlinePhase::Failed:
            break;
    }
    return "failed";
}

}  // namespace

// Members are built in the order the class declares them: the devices before core_, and core_,
// gate_ and connection_ before online_, which takes them. Reordering the declarations would hand
// out objects not yet built. core_ and online_ share one gate_ for their boxes.
WebGame::WebGame(const std::string& settingsPath, std::uint32_t seed)
    : core_(Platform{gate_, files_, help_, canvas_, audio_, timer_, *this},
            SettingsFile(settingsPath)),
      // The pauses' randomness is the device's own: the game's generator is shared.
      online_(core_, gate_, connection_, *this, seed ^ 0x5bd1e995u) {
    core_.keepAutomaticSaves(
        std::make_shared<FolderAutosaveStorage>(autosaveFolderIn(std::string(storageFolder))));
}

template <typename Handler>
void WebGame::run(Handler handler) {
    // A handler that shows a dialog is suspended inside this call, so the steps below wait for the
    // player's answer.
    handler();
    // requestClose() only sets this mark, so the close is decided after the handler has returned
    // and not in the middle of it. Clearing it before mayClose() keeps a refused close from being
    // asked again after the next handler.
    if (closeRequested_) {
        // "Ende" asks as a close of the window would; the page then ends the program.
        closeRequested_ = false;
        if (core_.mayClose()) {
            help_.quit();
            pageEndProgram();
        }
    }
    core_.paintIfInvalidated();
    mirror();
}

// The caption is also part of stateJson(); this sends it at once, without waiting for the handler
// to end.
void WebGame::setCaption(const std::string& caption) {
    pageSetCaption(caption.c_str());
}

void WebGame::start(std::uint32_t seed) {
    // Texts and menu go first: the handler below may already show a box, and the first mirror
    // carries ticks for the menu's commands.
    pageTakeTexts(boxTextsJson().c_str());
    pageBuildMenu(menuJson().c_str());
    run([&] {
        core_.create(seed);
        // The window's first showing: the title picture on button face.
        core_.repaintFromModels();
        // Before the strip is built: the page is ready once this is answered.
        if (!pageJoinsAtStart()) core_.offerUnfinishedGame();
    });
    // By now the first mirror has been sent and any question about an unfinished game answered.
    pageAfterStart(soundListJson().c_str());
}

void WebGame::buttonClick(int control) {
    if (!validControl(control)) return;
    // Capturing by reference works because run() calls the handler before it returns and keeps no
    // copy of it.
    run([&] { online_.buttonClick(static_cast<ControlId>(control)); });
}

void WebGame::menuClick(int item) {
    // Only the two ends are checked, so the commands between them have to be numbered without
    // gaps.
    if (item < static_cast<int>(firstMenuCommand) || item > static_cast<int>(lastMenuCommand))
        return;
    run([&] { online_.menuClick(static_cast<MenuCommand>(item)); });
}

void WebGame::mouseDown(int button, bool doubleClick, int x, int y) {
    static constexpr MouseButton buttons[] = {MouseButton::Left, MouseButton::Middle,
                                              MouseButton::Right};
    // The numbering is that of the DOM's MouseEvent.button: 0 left, 1 middle, 2 right. Further
    // buttons, such as 3 for back, are dropped before they could index past the table.
    if (button < 0 || button > 2) return;
    run([&] { online_.mousePress(buttons[button], doubleClick, x, y); });
}

void WebGame::timerTick() {
    // Bypasses run(), so a tick does not build and send the whole state text.
    core_.animationTick();
}

void WebGame::soundNotify() {
    // Like the tick, this neither paints nor mirrors here; a changed model reaches the page with
    // the next mirror.
    core_.onSoundNotify();
}

void WebGame::select(int control, int index) {
    if (!validControl(control)) return;
    // Out of turn the element shows the model again.
    if (!online_.mayEdit()) return mirror();
    Control& c = core_.controls()[static_cast<ControlId>(control)];
    // An index outside the list becomes -1: with three items, 0 to 2 are kept, while 3 or -5 give
    // -1. No mirror follows, as the choice was made in the page's own element.
    c.selected = index >= 0 && index < static_cast<int>(c.items.size()) ? index : -1;
}

void WebGame::setText(int control, std::string text) {
    if (!validControl(control)) return;
    if (!online_.mayEdit()) return mirror();
    // No mirror here either, so the text is not sent back to the page while the player types.
    core_.controls()[static_cast<ControlId>(control)].text = std::move(text);
}

void WebGame::notStored(bool automaticSave, bool full) {
    const WriteOutcome outcome = full ? WriteOutcome::NoSpace : WriteOutcome::Failed;
    // Inside run(), so that whatever the core changes on a refusal is painted and mirrored at
    // once.
    run([&] {
        if (automaticSave)
            core_.autosaveNotStored(outcome);
        else
            core_.settingsNotStored(outcome);
    });
}

std::string WebGame::stateJson() {
    const Game& game = core_.game();
    const GameState& s = game.state;
    const std::string texts = jsonArray(core_.panel().texts(), [](const PanelText& t) {
        return formatText("{\"x\":%d,\"y\":%d,\"right\":%s,\"text\":%s}", t.x, t.y,
                          jsonBool(t.rightAligned), jsonString(t.text).c_str());
    });
    std::string ticks = "{";
    // JSON keys must be strings, so the command number is quoted. A size above 1 means an entry
    // already follows the brace and a comma is due: commands 5 and 6 give {"5":true,"6":false}.
    for (const MenuRow& row : menuRows) {
        if (!row.checkable) continue;
        if (ticks.size() > 1) ticks += ',';
        ticks += formatText("\"%d\":%s", static_cast<int>(row.command),
                            jsonBool(core_.menuTicks().ticked(row.command)));
    }
    ticks += '}';
    // The cash of the firm whose turn it is, in all its cities: what a screen reader hears after
    // each month without opening a city's figures.
    const int firm = isHuman(s, s.currentCompany) ? s.currentCompany : s.player1Company;
    // While the current company is not a human's, the sum is taken for player1Company. It stays 0
    // when no game runs or the firm's number is out of range, which also guards the index into
    // s.money.
    long double cash = 0;
    if (game.ui.gameRunning == 1 && firm >= 0 && firm < companyCount) {
        for (int k = 0; k < cityCount; ++k)
            cash += static_cast<long double>(s.money[firm][k]);
    }
    // Infinity or NaN would be printed as a word JSON does not know, and JSON.parse would then
    // reject the whole state, not just this figure.
    if (!std::isfinite(cash)) cash = 0;
    return formatText(
        "{\"caption\":%s,\"running\":%s,\"mode\":%d,\"ticks\":%s,\"controls\":%s,\"texts\":%s,"
        "\"cities\":%s,\"selectedCity\":%d,\"cityPoints\":%s,\"online\":%s,\"money\":%.0Lf}",
        jsonString(core_.caption()).c_str(), jsonBool(game.ui.gameRunning), game.ui.actionMode,
        ticks.c_str(), jsonArray(core_.controls().all(), controlJson).c_str(), texts.c_str(),
        jsonArray(s.cityName, jsonString).c_str(), s.selectedCity,
        cityPointsJson(s.mapNumber).c_str(), onlineJson().c_str(), cash);
}

std::string WebGame::onlineJson() {
    // The state's hash is computed only while a network game is on; otherwise an empty string goes
    // out.
    return formatText(
        "{\"active\":%s,\"phase\":\"%s\",\"mayAct\":%s,\"myTurn\":%s,\"seat\":%d,"
        "\"status\":%s,\"language\":%s,\"hash\":\"%s\",\"resyncs\":%d,\"sound\":%s}",
        jsonBool(online_.active()), phaseName(online_.phase()), jsonBool(online_.mayAct()),
        jsonBool(online_.myTurn()), online_.link().seat, jsonString(online_.statusLine()).c_str(),
        jsonString(std::string(language())).c_str(),
        online_.active() ? online_.stateHash().c_str() : "", online_.resyncs(),
        // The turn's chime follows the game's sound switch.
        jsonBool(core_.game().ui.soundEnabled));
}

void WebGame::createOnlineGame(const std::string& url) {
    // The links to the new game do not come back from this call but through onlineCreated().
    run([&] { online_.createGame(url); });
}

bool WebGame::joinOnlineGame(const std::string& url, const std::string& fragment) {
    // A fragment that does not parse returns false and leaves the current game untouched. True
    // means only that joining was begun, not that the server agreed.
    const std::optional<online::GameLink> link = online::parseLinkFragment(fragment);
    if (!link) return false;
    run([&] { online_.joinGame(url, *link); });
    return true;
}

void WebGame::leaveOnlineGame() {
    run([&] { online_.leave(); });
}

// The online game may call this outside run(), for instance on a network message, so it paints and
// mirrors by itself. A close request is left for the next run().
void WebGame::onlineChanged() {
    core_.paintIfInvalidated();
    mirror();
}

void WebGame::onlineCreated(const online::GameLink& own, const online::GameLink& other) {
    // Only the fragments are sent, in the form joinOnlineGame() parses; the server's address is
    // passed there separately.
    pageOnlineCreated(formatText("{\"own\":%s,\"other\":%s}",
                                 jsonString(online::linkFragment(own)).c_str(),
                                 jsonString(online::linkFragment(other)).c_str())
                          .c_str());
}

void WebGame::onlineTurnArrived() {
    pageOnlineTurn();
}

void WebGame::onlineLeft() {
    pageOnlineLeft();
}

void WebGame::mirror() {
    pageMirror(stateJson().c_str());
}

}  // namespace volpara::web
