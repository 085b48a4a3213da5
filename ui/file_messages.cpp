#include "ui/file_messages.h"

namespace volpara {

std::string loadFailedText(LoadOutcome outcome) {
    return tr(outcome == LoadOutcome::NotASavedGame ? N_("Die Datei ist kein gültiger Spielstand.")
                                                    : N_("Datei kann nicht geöffnet werden"));
}

std::string saveFailedReason(WriteOutcome outcome) {
    const char* reason = N_("Beim Schreiben der Datei ist ein Fehler aufgetreten.");
    switch (outcome) {
        case WriteOutcome::Written:
        case WriteOutcome::Failed:
            break;
        case WriteOutcome::NoSpace:
            reason = N_("Auf dem Datenträger ist nicht genug Platz frei.");
            break;
        case WriteOutcome::NoPermission:
            reason = N_("Sie haben keine Berechtigung, hier zu speichern.");
            break;
        case WriteOutcome::ReadOnly:
            reason = N_("Der Datenträger ist schreibgeschützt.");
            break;
        case WriteOutcome::MissingFolder:
            reason = N_("Der Ordner ist nicht vorhanden.");
            break;
        case WriteOutcome::FolderInTheWay:
            reason = N_("Unter diesem Namen gibt es bereits einen Ordner.");
            break;
        case WriteOutcome::NameTooLong:
            reason = N_("Der Dateiname ist zu lang.");
            break;
        case WriteOutcome::ForeignLink:
            reason =
                N_("Die Datei ist eine Verknüpfung eines anderen Benutzers in einem "
                   "gemeinsamen Ordner.");
            break;
    }
    return tr(reason);
}

std::string saveFailedText(WriteOutcome outcome) {
    return std::string(tr(N_("Der Spielstand konnte nicht gespeichert werden."))) + "\n" +
           saveFailedReason(outcome);
}

}  // namespace volpara
