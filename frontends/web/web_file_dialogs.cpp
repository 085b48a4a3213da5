/*
 * Suspends the caller while the player picks a path in the page's dialog, and repeats a choice for
 * saving until saveAsTarget yields a target or no path is chosen.
 */
#include "frontends/web/web_file_dialogs.h"

#include <emscripten.h>

#include <cstdlib>

#include "ui/save_as.h"

namespace volpara::web {

namespace {

// clang-format off
EM_ASYNC_JS(char*, pageChooseFile, (int saving, const char* chosenBefore), {
    const path = await Module.page.files.choose(saving !== 0, UTF8ToString(chosenBefore));
    return path === null ? 0 : allocateUTF8(path);
});
// clang-format on

std::optional<std::string> choose(bool saving, const std::string& chosenBefore = "") {
    char* path = pageChooseFile(saving ? 1 : 0, chosenBefore.c_str());
    // Null means no path was chosen; any other pointer comes from allocateUTF8 and is freed here
    // once copied.
    if (!path) return std::nullopt;
    std::string result(path);
    std::free(path);
    return result;
}

}  // namespace

std::optional<std::string> WebFileDialogs::openFile() {
    return choose(false);
}

std::optional<std::string> WebFileDialogs::saveFile() {
    std::string chosenBefore;
    for (;;) {
        const std::optional<std::string> chosen = choose(true, chosenBefore);
        if (!chosen) return std::nullopt;
        if (std::optional<std::string> target = saveAsTarget(
                *chosen, [this](const std::string& caption, const std::string& question) {
                    return dialogs_.askWarning(caption, question);
                }))
            return target;
        // The dialog reopens with the bare name: "/volpara/a" gives "a". Without a slash, npos + 1
        // wraps to 0 and the whole string is kept.
        chosenBefore = chosen->substr(chosen->find_last_of('/') + 1);
    }
}

}  // namespace volpara::web
