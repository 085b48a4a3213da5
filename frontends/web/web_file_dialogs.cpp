#include "frontends/web/web_file_dialogs.h"

#include <emscripten.h>

#include <cstdlib>

namespace volpara::web {

namespace {

// clang-format off
EM_ASYNC_JS(char*, pageChooseFile, (int saving), {
    const path = await Module.page.files.choose(saving !== 0);
    return path === null ? 0 : allocateUTF8(path);
});
// clang-format on

std::optional<std::string> choose(bool saving) {
    char* path = pageChooseFile(saving ? 1 : 0);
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
    return choose(true);
}

}  // namespace volpara::web
