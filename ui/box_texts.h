#pragma once

#include <array>
#include <span>
#include <string>
#include <string_view>

#include "state/language.h"

namespace volpara {

// The texts of the boxes that a front-end makes itself: the buttons of the message boxes, the
// open and save dialogs and the help window. "&" marks an access key.

inline constexpr std::string_view okCaption = N_("OK");
inline constexpr std::string_view yesCaption = N_("&Ja");
inline constexpr std::string_view noCaption = N_("&Nein");
inline constexpr std::string_view cancelCaption = N_("Abbrechen");

// One entry of a file dialog's type list: shown as "name (pattern)".
struct FileFilter {
    std::string_view name;
    std::string_view pattern;
};

struct FileDialogTexts {
    std::string_view caption;
    std::string_view acceptCaption;
    std::span<const FileFilter> filters;  // the first is chosen when the dialog opens
};

inline constexpr std::array<FileFilter, 3> openFileFilters = {{
    {N_("Volpara! Savegame"), "*.vsg"},
    {N_("Alle Dateien"), "*"},
    {N_("Volpara! Daten"), "*.vsd"},
}};
inline constexpr std::array<FileFilter, 1> saveFileFilters = {{{N_("Volpara! Savegame"), "*.vsg"}}};

inline constexpr FileDialogTexts openFileDialogTexts{N_("Öffnen"), N_("Ö&ffnen"), openFileFilters};
inline constexpr FileDialogTexts saveFileDialogTexts{N_("Speichern unter"), N_("&Speichern"),
                                                     saveFileFilters};
// Added to a name saved without an extension.
inline constexpr std::string_view savedGameSuffix = "vsg";

inline constexpr std::string_view lookInLabel = N_("Suchen in:");
inline constexpr std::string_view fileNameLabel = N_("Dateiname:");
inline constexpr std::string_view fileTypeLabel = N_("Dateityp:");

// Asked, with the save dialog's caption, before a saved game is replaced.
std::string replaceQuestion(std::string_view fileName);

inline constexpr std::string_view helpCaption = N_("VOLPARA! - Hilfe");
inline constexpr std::string_view helpContentsCaption = N_("&Inhalt");
inline constexpr std::string_view helpBackCaption = N_("&Zurück");
inline constexpr std::string_view helpCloseCaption = N_("&Schließen");
inline constexpr std::string_view helpMissingText = N_("Die Hilfeseiten wurden nicht gefunden.");

}  // namespace volpara
