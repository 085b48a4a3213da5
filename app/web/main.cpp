// The browser version: the game in its page.

#include <string>

#include "frontends/web/web_exports.h"
#include "frontends/web/web_file_dialogs.h"

int main() {
    const std::uint32_t seed = volpara::web::preparePage();
    volpara::web::chooseLanguage();
    volpara::web::startGame(std::string(volpara::web::storageFolder) + "/volpara!.ini", seed);
    // The page calls the game from here on; returning keeps the module alive.
    return 0;
}
