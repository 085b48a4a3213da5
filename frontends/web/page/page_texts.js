// The page's own texts, for what only the browser adds: its storage, downloads and uploads,
// and the names of the languages. The texts it shares with the desktop's boxes come from the
// core (boxTexts), in the language the core speaks.
'use strict';
let boxTexts = null;
const pageTextsByLanguage = {
  de: {
    cities: 'Städte',
    languages: 'Sprache',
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
      'Der Browser konnte nicht dauerhaft speichern (Speicher voll oder nicht erlaubt). Das ' +
      'Spiel läuft unverändert weiter und der Spielstand bleibt bis zum Schließen der Seite ' +
      'erhalten; mit „Herunterladen“ im Dialog „Speichern unter“ sichern Sie ihn als Datei.',
    storageCaption: 'Speicher des Browsers',
  },
  en: {
    cities: 'Cities',
    languages: 'Language',
    download: '&Download',
    upload: '&Load from disk',
    storedGames: 'Games stored in the browser:',
    storageNotice:
      'Saved games, player names and high scores are kept in this browser. The browser may ' +
      'delete them, for instance when the site\'s data is cleared; "Download" keeps a saved ' +
      'game as a file.',
    storageUnavailable:
      'The browser gives this page no lasting storage. Saved games, player names and high ' +
      'scores are lost when the page is closed; "Download" in the "Save as" dialog keeps a ' +
      'saved game as a file.',
    storageFailed:
      'The browser could not store the data for good (storage full or not allowed). The game ' +
      'goes on unchanged and the saved game lasts until the page is closed; "Download" in the ' +
      '"Save as" dialog keeps it as a file.',
    storageCaption: 'Browser storage',
  },
};
// Each language by its own name.
const languageNames = {de: 'Deutsch', en: 'English'};
let pageTexts = pageTextsByLanguage.de;
