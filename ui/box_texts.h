#pragma once

#include <array>
#include <span>
#include <string>
#include <string_view>

namespace volpara {

// The texts of the boxes that a front-end makes itself: the buttons of the message boxes, the
// open and save dialogs and the help window. "&" marks an access key.

inline constexpr std::string_view okCaption = "OK";
inline constexpr std::string_view yesCaption = "&Ja";
inline constexpr std::string_view noCaption = "&Nein";
inline constexpr std::string_view cancelCaption = "Abbrechen";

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
    {"Volpara! Savegame", "*.vsg"},
    {"Alle Dateien", "*"},
    {"Volpara! Daten", "*.vsd"},
}};
inline constexpr std::array<FileFilter, 1> saveFileFilters = {{{"Volpara! Savegame", "*.vsg"}}};

inline constexpr FileDialogTexts openFileDialogTexts{"Öffnen", "Ö&ffnen", openFileFilters};
inline constexpr FileDialogTexts saveFileDialogTexts{"Speichern unter", "&Speichern",
                                                     saveFileFilters};
// Added to a name saved without an extension.
inline constexpr std::string_view savedGameSuffix = "vsg";

inline constexpr std::string_view lookInLabel = "Suchen in:";
inline constexpr std::string_view fileNameLabel = "Dateiname:";
inline constexpr std::string_view fileTypeLabel = "Dateityp:";

// Asked, with the save dialog's caption, before a saved game is replaced.
std::string replaceQuestion(std::string_view fileName);

inline constexpr std::string_view helpCaption = "VOLPARA! - Hilfe";
inline constexpr std::string_view helpContentsCaption = "&Inhalt";
inline constexpr std::string_view helpBackCaption = "&Zurück";
inline constexpr std::string_view helpCloseCaption = "&Schließen";
inline constexpr std::string_view helpMissingText = "Die Hilfeseiten wurden nicht gefunden.";

}  // namespace volpara
