#pragma once

#include <array>
#include <span>
#include <string_view>

#include "platform/dialogs.h"
#include "setup/new_game.h"
#include "ui/dialogs.h"

namespace volpara {

enum class DialogItemKind {
    Bevel,     // a sunken frame behind the content
    GroupBox,  // a frame with its caption in the top edge
    Label,     // a line of text
    Edit,      // a line the player types in
    // A read-only line without a frame, in the button face's colour, so it looks like a label.
    // The game fills these when it shows the dialog, in the order of their rows.
    Field,
    RadioButton,
    CheckBox,
    OkButton,      // the default button: Enter presses it; the dialog closes accepted
    CancelButton,  // Esc presses it; the dialog closes refused
};

// One control of a dialog. Positions are pixels of the client area.
struct DialogItem {
    DialogItemKind kind;
    std::string_view name;  // the designed control's name: OKBtn, Edit3, RadioButton2, ...
    int left;
    int top;
    int width;   // 0 for a label: as wide as its text
    int height;  // 0 for a label: as high as its text
    // The German caption or label text; empty for lines and for the map choices.
    std::string_view text;
    // A radio button that chooses map 1..3: the map's number. Its caption is the map's name
    // from the map catalogue (dialogItemText), 0 for every other item.
    int mapNumber = 0;
    // An edit line: the most characters it takes, what the game keeps of it; 0 for no limit.
    int maxChars = 0;
};

enum class DialogModality {
    Modal,     // the game waits until it is closed
    Modeless,  // the main window stays usable; showing it again keeps the one dialog
};

// A dialog of the game: its client area and its controls in creation order, which is also
// the order Tab walks through them and the order in which later items lie above earlier ones.
struct DialogLayout {
    DialogId id;
    std::string_view name;  // the designed form's name: Qt's object name, `volpara-cli`'s output
    std::string_view caption;
    int width;
    int height;
    DialogModality modality;
    std::span<const DialogItem> items;
};

// clang-format off
inline constexpr std::array<DialogItem, 15> newGameDialogItems = {{
    {DialogItemKind::OkButton,     "OKBtn",        348,   8,  75,  25, N_("OK")},
    {DialogItemKind::CancelButton, "CancelBtn",    348,  38,  75,  25, N_("Abbrechen")},
    {DialogItemKind::Bevel,        "Bevel1",         8,   8, 329, 217, ""},
    {DialogItemKind::GroupBox,     "RadioGroup1",   24,  24,  97, 105, N_("Karte")},
    {DialogItemKind::RadioButton,  "RadioButton1",  32,  48,  81,  17, "", 1},
    {DialogItemKind::RadioButton,  "RadioButton2",  32,  72,  81,  17, "", 2},
    {DialogItemKind::RadioButton,  "RadioButton3",  32,  96,  81,  17, "", 3},
    {DialogItemKind::Label,        "Label1",       136,  32,   0,   0, N_("Name für Spieler eins:")},
    {DialogItemKind::Label,        "Label2",       136,  80,   0,   0, N_("Name für Spieler zwei:")},
    {DialogItemKind::Edit,         "Edit1",        136,  48, 185,  21, "", 0, typedNameLimit},
    {DialogItemKind::Edit,         "Edit2",        136,  96, 185,  21, "", 0, typedNameLimit},
    // The designed boxes were a few pixels too narrow for their captions in today's fonts.
    {DialogItemKind::CheckBox,     "CheckBox1",     24, 144, 105,  17, N_("Profi-Modus")},
    {DialogItemKind::CheckBox,     "CheckBox2",     24, 184, 113,  17, N_("2-Spieler-Modus")},
    {DialogItemKind::CheckBox,     "CheckBox3",    144, 144,  97,  25, N_("Bauzeiten")},
    {DialogItemKind::CheckBox,     "CheckBox4",    144, 184, 105,  17, N_("Ereignisse")},
}};

// The firm whose turn it is in the upper row, its best competitor in the lower one.
inline constexpr std::array<DialogItem, 24> standingsDialogItems = {{
    {DialogItemKind::Bevel,    "Bevel1",    8,   8, 473, 129, ""},
    {DialogItemKind::Label,    "Label1",   16,  16,   0,   0, N_("Ihre Firma:")},
    {DialogItemKind::Label,    "Label2",   16,  80,   0,   0, N_("Bester Konkurrent:")},
    {DialogItemKind::Label,    "Label3",  160,  16,   0,   0, N_("Marken")},
    {DialogItemKind::Label,    "Label4",  200,  16,   0,   0, N_("Brauereien")},
    {DialogItemKind::Label,    "Label5",  256,  16,   0,   0, N_("Lager")},
    {DialogItemKind::Label,    "Label6",  304,  16,   0,   0, N_("Kapazität")},
    {DialogItemKind::Label,    "Label7",  376,  16,   0,   0, N_("Verkäufe")},
    {DialogItemKind::Label,    "Label8",  432,  16,   0,   0, N_("Anteil")},
    {DialogItemKind::Field,    "Edit1",    16,  40, 137,  21, ""},  // firm
    {DialogItemKind::Field,    "Edit2",    16, 104, 137,  21, ""},
    {DialogItemKind::Field,    "Edit3",   160,  40,  25,  21, ""},  // brands
    {DialogItemKind::Field,    "Edit4",   160, 104,  25,  21, ""},
    {DialogItemKind::Field,    "Edit5",   208,  40,  25,  21, ""},  // breweries
    {DialogItemKind::Field,    "Edit6",   208, 104,  25,  21, ""},
    {DialogItemKind::Field,    "Edit7",   256,  40,  25,  21, ""},  // warehouses
    {DialogItemKind::Field,    "Edit8",   256, 104,  25,  21, ""},
    {DialogItemKind::Field,    "Edit9",   296,  40,  65,  21, ""},  // capacity
    {DialogItemKind::Field,    "Edit10",  296, 104,  65,  21, ""},
    {DialogItemKind::Field,    "Edit11",  368,  40,  57,  21, ""},  // sales
    {DialogItemKind::Field,    "Edit12",  368, 104,  57,  21, ""},
    {DialogItemKind::Field,    "Edit13",  432,  40,  33,  21, ""},  // share
    {DialogItemKind::Field,    "Edit14",  432, 104,  33,  21, ""},
    {DialogItemKind::OkButton, "OKBtn",   210, 148,  75,  25, N_("OK")},
}};

// Maps 1..3 from top to bottom.
inline constexpr std::array<DialogItem, 8> highScoreDialogItems = {{
    {DialogItemKind::Bevel,    "Bevel1",   8,   8, 337, 161, ""},
    {DialogItemKind::Label,    "Label1",  24,  24,   0,   0, N_("Halbinsel:")},
    {DialogItemKind::Field,    "Edit1",   24,  40, 305,  21, ""},
    {DialogItemKind::Label,    "Label2",  24,  72,   0,   0, N_("Inseln:")},
    {DialogItemKind::Field,    "Edit2",   24,  88, 305,  21, ""},
    {DialogItemKind::Label,    "Label3",  24, 120,   0,   0, N_("Festland:")},
    {DialogItemKind::Field,    "Edit3",   24, 136, 305,  21, ""},
    {DialogItemKind::OkButton, "OKBtn",  140, 180,  75,  25, N_("OK")},
}};

// Under the game's own line, the notice a program under the GPL shows.
inline constexpr std::array<DialogItem, 9> infoDialogItems = {{
    {DialogItemKind::Bevel,    "Bevel1",   8,   8, 297, 161, ""},
    {DialogItemKind::Label,    "Label1",  65,  24,   0,   0, infoDialogText},
    {DialogItemKind::Label,    "Label2",  16,  56,   0,   0, N_("Copyright © 2026 die Entwickler von VOLPARA!")},
    {DialogItemKind::Label,    "Label3",  16,  74,   0,   0, N_("Dieses Programm kommt ohne jede Garantie.")},
    {DialogItemKind::Label,    "Label4",  16,  92,   0,   0, N_("Es ist freie Software: Sie dürfen es unter der")},
    {DialogItemKind::Label,    "Label5",  16, 106,   0,   0, N_("GNU General Public License, Version 3 oder")},
    {DialogItemKind::Label,    "Label6",  16, 120,   0,   0, N_("neuer, weitergeben und ändern.")},
    {DialogItemKind::Label,    "Label7",  16, 142,   0,   0, N_("Den Lizenztext zeigt die Hilfe unter „Lizenz“.")},
    {DialogItemKind::OkButton, "OKBtn",  119, 180,  75,  25, N_("OK")},
}};

inline constexpr DialogLayout newGameDialogLayout{
    DialogId::NewGame,    "NGDialog",       N_("Neues Spiel"), 435, 233, DialogModality::Modal,    newGameDialogItems};
inline constexpr DialogLayout standingsDialogLayout{
    DialogId::Standings,  "ZwischenDialog", N_("Spielstand"),  496, 187, DialogModality::Modal,    standingsDialogItems};
inline constexpr DialogLayout highScoreDialogLayout{
    DialogId::HighScores, "HighDialog",     N_("Highscore"),   355, 214, DialogModality::Modal,    highScoreDialogItems};
inline constexpr DialogLayout infoDialogLayout{
    DialogId::Info,       "InfoDialog",     N_("Information"), 313, 214, DialogModality::Modeless, infoDialogItems};
// clang-format on

// In the order of DialogId.
inline constexpr std::array<const DialogLayout*, 4> dialogLayouts = {
    &newGameDialogLayout, &standingsDialogLayout, &highScoreDialogLayout, &infoDialogLayout};
static_assert([] {
    for (std::size_t i = 0; i < dialogLayouts.size(); ++i)
        if (static_cast<std::size_t>(dialogLayouts[i]->id) != i) return false;
    return true;
}());

constexpr const DialogLayout& dialogLayout(DialogId id) {
    return *dialogLayouts[static_cast<std::size_t>(id)];
}

constexpr int countItems(const DialogLayout& dialog, DialogItemKind kind) {
    int n = 0;
    for (const DialogItem& item : dialog.items)
        n += item.kind == kind;
    return n;
}

// The fields take what standingsFields and highScoreFields give, one text each.
static_assert(countItems(standingsDialogLayout, DialogItemKind::Field) == standingsFieldCount);
static_assert(countItems(highScoreDialogLayout, DialogItemKind::Field) == highScoreFieldCount);
static_assert(countItems(infoDialogLayout, DialogItemKind::Field) == 0);
// Every dialog closes through its one "OK"; only the new game can be refused.
static_assert([] {
    for (const DialogLayout* dialog : dialogLayouts)
        if (countItems(*dialog, DialogItemKind::OkButton) != 1) return false;
    return countItems(newGameDialogLayout, DialogItemKind::CancelButton) == 1;
}());
// Every item has a name (no row left empty by a table longer than its rows) and lies inside
// its dialog.
static_assert([] {
    for (const DialogLayout* dialog : dialogLayouts)
        for (const DialogItem& item : dialog->items)
            if (item.name.empty() || item.left < 0 || item.top < 0 ||
                item.left + item.width > dialog->width || item.top + item.height > dialog->height)
                return false;
    return true;
}());

// What an item shows: its text, or for a map choice the map's name.
std::string_view dialogItemText(const DialogItem& item);

}  // namespace volpara
