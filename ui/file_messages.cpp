/*
 * Turns the outcomes of loading and writing into messages in the chosen language. The three
 * messages for failed writes each put their own first line above a reason taken from one shared
 * table, so a new outcome needs its wording only once. The German texts are marked with N_ where
 * they stand and translated by tr when a message is built.
 */
#include "ui/file_messages.h"

#include <array>
#include <utility>

namespace volpara {
namespace {

// Why a write failed, in words the player can act on.
constexpr std::array writeFailureReasons{
    std::pair{WriteOutcome::NoSpace, N_("Auf dem Datenträger ist nicht genug Platz frei.")},
    std::pair{WriteOutcome::NoPermission, N_("Sie haben keine Berechtigung, hier zu speichern.")},
    std::pair{WriteOutcome::ReadOnly, N_("Der Datenträger ist schreibgeschützt.")},
    std::pair{WriteOutcome::MissingFolder, N_("Der Ordner ist nicht vorhanden.")},
    std::pair{WriteOutcome::FolderInTheWay, N_("Unter diesem Namen gibt es bereits einen Ordner.")},
    std::pair{WriteOutcome::NameTooLong, N_("Der Dateiname ist zu lang.")},
    std::pair{WriteOutcome::ForeignLink,
              N_("Die Datei ist eine Verknüpfung eines anderen Benutzers in einem "
                 "gemeinsamen Ordner.")},
    std::pair{WriteOutcome::TooLarge, N_("Die vorhandene Datei ist zu groß, um sie zu ersetzen.")},
};

}  // namespace

// Only a file that is not a saved game gets its own wording; the other outcomes share the general
// text that the file cannot be opened.
std::string loadFailedText(LoadOutcome outcome) {
    return tr(outcome == LoadOutcome::NotASavedGame ? N_("Die Datei ist kein gültiger Spielstand.")
                                                    : N_("Datei kann nicht geöffnet werden"));
}

std::string saveFailedReason(WriteOutcome outcome) {
    // Stays in place for an outcome that the table does not list, so the second line of a message
    // has a reason even then.
    const char* reason = N_("Beim Schreiben der Datei ist ein Fehler aufgetreten.");
    for (const auto& [known, text] : writeFailureReasons) {
        if (known == outcome) reason = text;
    }
    return tr(reason);
}

std::string saveFailedText(WriteOutcome outcome) {
    return std::string(tr(N_("Der Spielstand konnte nicht gespeichert werden."))) + "\n" +
           saveFailedReason(outcome);
}

std::string settingsFailedText(WriteOutcome outcome) {
    return std::string(tr(N_("Die Einstellungen konnten nicht gespeichert werden."))) + "\n" +
           saveFailedReason(outcome);
}

std::string autosaveFailedText(WriteOutcome outcome) {
    return std::string(tr(N_("Das Spiel kann nicht automatisch gespeichert werden."))) + "\n" +
           saveFailedReason(outcome);
}

}  // namespace volpara
