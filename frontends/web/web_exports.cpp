// The functions the page calls. Those that may show a dialog are called asynchronously by the
// page; no other call reaches the game while one of them waits for the player.

#include "frontends/web/web_exports.h"

#include <emscripten.h>

#include <cstdlib>
#include <memory>

#include "frontends/web/page_json.h"
#include "frontends/web/web_game.h"
#include "platform/canvas.h"
#include "setup/history_file.h"
#include "setup/saved_game.h"
#include "state/language.h"
#include "state/text_format.h"

namespace volpara::web {

namespace {

std::unique_ptr<WebGame> theGame;

// clang-format off
EM_JS(char*, pageLanguageWishes, (), {
    return allocateUTF8(JSON.stringify(Module.page.languageWishes()));
});
EM_JS(void, pageTakeLanguage, (const char* chosen, const char* available), {
    Module.page.takeLanguage(UTF8ToString(chosen), JSON.parse(UTF8ToString(available)));
});
EM_ASYNC_JS(unsigned, pagePrepare, (const char* pictures, const char* limits), {
    return await Module.page.prepare(JSON.parse(UTF8ToString(pictures)), JSON.parse(UTF8ToString(limits)));
});
// clang-format on

// The sizes the page holds to: the game's drawing surface, and the largest file that can be a
// saved game, beyond which an upload is not read (the game then refuses it as too large), and
// the ending of the files that keep a saved game's history, which are no games to offer.
std::string limitsJson() {
    return formatText(
        "{\"surfaceWidth\":%d,\"surfaceHeight\":%d,\"savedGameBytes\":%zu,\"historySuffix\":%s}",
        canvasWidth, canvasHeight, savedGameFileLimit,
        jsonString(std::string(historyFileSuffix)).c_str());
}

}  // namespace

std::uint32_t preparePage() {
    return pagePrepare(pictureListJson().c_str(), limitsJson().c_str());
}

void chooseLanguage() {
    // The page's wishes come as a JSON list of plain codes, most wanted first.
    char* wishes = pageLanguageWishes();
    const std::string list = wishes ? wishes : "";
    std::free(wishes);
    std::size_t at = 0;
    while ((at = list.find('"', at)) != std::string::npos) {
        const std::size_t end = list.find('"', at + 1);
        if (end == std::string::npos) break;
        if (setLanguage(list.substr(at + 1, end - at - 1))) break;
        at = end + 1;
    }
    const std::string available = jsonArray(
        availableLanguages(), [](std::string_view code) { return jsonString(std::string(code)); });
    pageTakeLanguage(std::string(language()).c_str(), available.c_str());
}

void startGame(const std::string& settingsPath, std::uint32_t seed) {
    theGame = std::make_unique<WebGame>(settingsPath, seed);
    theGame->start(seed);
}

}  // namespace volpara::web

using volpara::web::theGame;

extern "C" {

EMSCRIPTEN_KEEPALIVE void volpara_button(int control) {
    if (theGame) theGame->buttonClick(control);
}

EMSCRIPTEN_KEEPALIVE void volpara_menu(int item) {
    if (theGame) theGame->menuClick(item);
}

EMSCRIPTEN_KEEPALIVE void volpara_mouse(int button, int doubleClick, int x, int y) {
    if (theGame) theGame->mouseDown(button, doubleClick != 0, x, y);
}

EMSCRIPTEN_KEEPALIVE void volpara_timer() {
    if (theGame) theGame->timerTick();
}

EMSCRIPTEN_KEEPALIVE void volpara_sound_notify() {
    if (theGame) theGame->soundNotify();
}

EMSCRIPTEN_KEEPALIVE void volpara_select(int control, int index) {
    if (theGame) theGame->select(control, index);
}

// The storage refused the settings file (0) or the automatic save (1); `full` when it is full.
EMSCRIPTEN_KEEPALIVE void volpara_not_stored(int what, int full) {
    if (theGame && (what == 0 || what == 1)) theGame->notStored(what == 1, full != 0);
}

EMSCRIPTEN_KEEPALIVE void volpara_set_text(int control, const char* text) {
    if (theGame && text) theGame->setText(control, text);
}

// The network game. Creating shows the new-game dialog: the page calls it asynchronously.
EMSCRIPTEN_KEEPALIVE void volpara_online_create(const char* url) {
    if (theGame && url) theGame->createOnlineGame(url);
}

EMSCRIPTEN_KEEPALIVE int volpara_online_join(const char* url, const char* fragment) {
    return theGame && url && fragment && theGame->joinOnlineGame(url, fragment) ? 1 : 0;
}

EMSCRIPTEN_KEEPALIVE void volpara_online_leave() {
    if (theGame) theGame->leaveOnlineGame();
}

// The WebSocket's events, delivered by the page one at a time between handlers.
EMSCRIPTEN_KEEPALIVE void volpara_net_opened() {
    if (theGame && theGame->connectionListener()) theGame->connectionListener()->connectionOpened();
}

EMSCRIPTEN_KEEPALIVE void volpara_net_message(const char* text) {
    if (theGame && text && theGame->connectionListener())
        theGame->connectionListener()->connectionMessage(text);
}

EMSCRIPTEN_KEEPALIVE void volpara_net_closed() {
    if (theGame && theGame->connectionListener()) theGame->connectionListener()->connectionClosed();
}

EMSCRIPTEN_KEEPALIVE void volpara_net_wake() {
    if (theGame && theGame->connectionListener()) theGame->connectionListener()->connectionWake();
}

}  // extern "C"
