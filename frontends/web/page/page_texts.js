// The page's own texts, for what only the browser adds: its storage, downloads and uploads.
// The texts it shares with the desktop's boxes come from the core (boxTexts).
'use strict';
let boxTexts = null;
const pageTexts = {
  cities: 'Städte',
  download: '&Herunterladen',
  upload: '&Von der Festplatte laden',
  storedGames: 'Im Browser gespeicherte Spiele:',
  storageNotice:
    'Spielstände, Spielernamen und Bestenliste bleiben in diesem Browser gespeichert. ' +
    'Der Browser kann sie löschen, etwa wenn die Daten der Website gelöscht werden; ' +
    'mit „Herunterladen“ sichern Sie einen Spielstand als Datei.',
  storageUnavailable:
    'Der Browser erlaubt dieser Seite keinen dauerhaften Speicher. Spielstände, Spielernamen ' +
    'und Bestenliste gehen beim Schließen der Seite verloren; mit „Herunterladen“ im Dialog ' +
    '„Speichern unter“ sichern Sie einen Spielstand als Datei.',
  storageFailed:
    'Der Browser konnte nicht dauerhaft speichern (Speicher voll oder nicht erlaubt). Das Spiel ' +
    'läuft unverändert weiter und der Spielstand bleibt bis zum Schließen der Seite erhalten; ' +
    'mit „Herunterladen“ im Dialog „Speichern unter“ sichern Sie ihn als Datei.',
  storageCaption: 'Speicher des Browsers',
};
