/*
 * Turns the name chosen in a save dialog into the path to write, asking before an existing file is
 * replaced.
 */
#include "ui/save_as.h"

#include <filesystem>
#include <system_error>

#include "state/language.h"
#include "ui/box_texts.h"

namespace volpara {

namespace {

std::string_view fileName(std::string_view path) {
    const std::size_t slash = path.find_last_of('/');
    return slash == std::string_view::npos ? path : path.substr(slash + 1);
}

}  // namespace

std::string savedGamePath(std::string_view chosen) {
    std::string path(chosen);
    // Only the part after the last slash counts, so games.old/one still gets the suffix.
    if (fileName(path).find('.') == std::string_view::npos)
        path += "." + std::string(savedGameSuffix);
    return path;
}

std::optional<std::string> saveAsTarget(std::string_view chosen, const ConfirmReplace& confirm) {
    std::string path = savedGamePath(chosen);
    // Keeps exists() from throwing; a check that fails counts as no file, and nothing is asked.
    std::error_code error;
    if (std::filesystem::exists(path, error) &&
        !confirm(tr(std::string(saveFileDialogTexts.caption)), replaceQuestion(fileName(path))))
        return std::nullopt;
    return path;
}

}  // namespace volpara
