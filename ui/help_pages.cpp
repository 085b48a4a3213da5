/*
 * Lists the start pages to try; the source language or an empty code yields the German page alone.
 */
#include "ui/help_pages.h"

#include "state/language.h"

namespace volpara {

std::vector<std::string> helpStartPages(std::string_view languageCode) {
    const std::string german = "index.html";
    if (languageCode == sourceLanguage || languageCode.empty()) return {german};
    return {std::string(languageCode) + "/" + german, german};
}

}  // namespace volpara
