// The page's start: the functions the core calls, the player's input on the map and the
// keyboard, and then the game's module.
import {audio} from './audio.js';
import {canvas} from './canvas.js';
import {core} from './core.js';
import {keepSnapped} from './device_pixels.js';
import {dialogs} from './dialogs.js';
import {files} from './files.js';
import {game} from './game.js';
import {helpViewer} from './help_viewer.js';
import {history} from './history.js';
import {takeLanguage} from './language_switch.js';
import {listenOnMap} from './map_input.js';
import {menuBar} from './menu_bar.js';
import {online} from './online.js';
import {mirror, strip} from './mirror.js';
import {showStartFailure, watchForFailures} from './start_failure.js';
import {isNewVersion, keepForOffline} from './offline.js';
import {storage} from './storage.js';
import {boxTexts, languageWishes, pickPageLanguage, takeBoxTexts, tr} from './texts.js';
import {keepFitted} from './zoom.js';

// What the browser test and a developer's console look at: `await import('./main.js')`.
export {audio, core, dialogs, game, history, online, storage, strip};

let limits = null;       // the sizes the game sends

function tellStorageProblem(text) {
  dialogs.messageBox({icon: 'warning', caption: tr('Speicher des Browsers'), text, buttons: [boxTexts.ok]});
}

// Before the game starts: the storage, the pictures and the fonts; resolves with the seed.
async function prepare(pictures, sizes) {
  limits = sizes;
  storage.largestSavedGame = limits.savedGameBytes;
  storage.historySuffix = limits.historySuffix;
  const map = document.getElementById('map');
  map.width = limits.surfaceWidth;
  map.height = limits.surfaceHeight;
  canvas.attach(map);
  try {
    await Promise.all([
      storage.mount(),
      canvas.loadPictures(pictures),
      document.fonts.load(canvas.font),
      document.fonts.load('11px "Volpara Mono"'),
    ]);
  } catch (error) {
    showStartFailure(error);
    // The game waits here for good: it starts no game and writes nothing.
    return new Promise(() => {});
  }
  return game.seed();
}

core.page = {
  audio, canvas, dialogs, files, languageWishes, takeLanguage, prepare, history, online,
  net: online.net,
  mirror(state) {
    mirror(state);
    online.mirror(state);
  },
  // Where the core draws: 0 the window, 1 the history's chart.
  surface: (which) => (which === 1 ? history.canvas : canvas),
  help: helpViewer,
  setCaption: (caption) => game.setCaption(caption),
  setTimer: (interval) => game.setTimer(interval),
  endProgram: () => game.endProgram(),
  buildMenu: (rows) => menuBar.build(rows),
  takeTexts(texts) {
    takeBoxTexts(texts);
    helpViewer.init();
  },
  // Once the window shows: the sounds, the files for play without the network, and word if
  // the browser keeps nothing or this is a new version.
  afterStart(soundNames) {
    audio.fetchAll(soundNames);
    // Outside the core's own call: joining calls back into it.
    setTimeout(() => online.start(), 0);
    // After the window showed: the worker's copying does not hold up the start.
    keepForOffline();
    isNewVersion().then((isNew) => {
      if (!isNew) return;
      dialogs.messageBox({icon: 'information', caption: 'VOLPARA!', text: tr('Eine neue Version wurde geladen.'),
        buttons: [boxTexts.ok]});
    });
    if (!storage.available) {
      tellStorageProblem(tr('Der Browser erlaubt dieser Seite keinen dauerhaften Speicher. ' +
        'Spielstände, Spielernamen und Bestenliste gehen beim Schließen der Seite verloren; ' +
        'mit „Herunterladen“ im Dialog „Speichern unter“ sichern Sie einen Spielstand als Datei.'));
    }
  },
};

function listen() {
  listenOnMap(document.getElementById('map'), () => limits);
  document.addEventListener('keydown', (event) => {
    audio.allow();
    menuBar.globalKey(event);
  }, true);
  document.addEventListener('pointerdown', (event) => {
    audio.allow();
    menuBar.pointerDown(event);
  }, true);
  // Leaving the page during a game asks first, where the browser lets a page ask.
  window.addEventListener('beforeunload', (event) => {
    // A network game waits on the server: its link continues it.
    if (!game.running || online.state.active) return;
    event.preventDefault();
    event.returnValue = '';
  });
  dialogs.onAnnounce = (text) => game.announce(text);
  audio.onEnd = () => game.soundEnded();
  // The settings file and the automatic save are the game's to tell of, once a run each; a
  // saved game the player chose is told of here, every time.
  storage.onFailure = ({settings, automatic, others, full}) => {
    if (settings) game.callWhenIdle('volpara_not_stored', [0, full ? 1 : 0]);
    if (automatic) game.callWhenIdle('volpara_not_stored', [1, full ? 1 : 0]);
    if (!others) return;
    tellStorageProblem(tr('Der Browser konnte nicht dauerhaft speichern ' +
      '(Speicher voll oder nicht erlaubt). Das Spiel läuft unverändert weiter und der Spielstand ' +
      'bleibt bis zum Schließen der Seite erhalten; mit „Herunterladen“ im Dialog „Speichern unter“ ' +
      'sichern Sie ihn als Datei.'));
  };
}

async function start() {
  core.onAbort = (what) => showStartFailure(what);
  try {
    const {default: createVolpara} = await import('./volpara.js');
    await createVolpara(core);
  } catch (error) {
    showStartFailure(error);
  }
}

watchForFailures();
pickPageLanguage();
listen();
keepFitted();
keepSnapped();
start();
