// The link to the running game: its handlers are called one at a time, and what arrives
// meanwhile (ticks, ends of sounds) waits until the handler is done.
import {core} from './core.js';
import {failed} from './start_failure.js';
import {storage} from './storage.js';

export const game = {
  busy: false,          // a handler runs, perhaps waiting for a dialog
  soundEnds: 0,         // ends of playback that arrived while a handler ran
  running: false,
  caption: '',
  timer: null,
  firstPaint: null,     // ms after the request when the game window first showed
  afterCall: null,      // what waited for the handler to return
  waiting: [],          // handlers asked for while another ran, in order

  // Runs one of the game's exported handlers; a dialog inside it suspends it, and nothing
  // else reaches the game until it is done.
  async call(name, args = [], types = null) {
    if (this.busy || failed()) return undefined;
    this.busy = true;
    let result;
    try {
      result = await core.ccall(name, 'number', types || args.map(() => 'number'), args, {async: true});
    } finally {
      this.busy = false;
    }
    while (this.soundEnds > 0 && !this.busy) {
      --this.soundEnds;
      core._volpara_sound_notify();
    }
    storage.offerWritten();
    storage.persistIfChanged();
    if (this.afterCall) this.afterCall();
    if (this.waiting.length > 0 && !this.busy) {
      const [next, nextArgs] = this.waiting.shift();
      this.call(next, nextArgs);
    }
    return result;
  },

  // A handler that news from outside the game starts: now, or once the running one is done.
  callWhenIdle(name, args = []) {
    if (this.busy) this.waiting.push([name, args]);
    else this.call(name, args);
  },

  soundEnded() {
    if (this.busy) ++this.soundEnds;
    else core._volpara_sound_notify();
  },

  // Ticks every `interval` ms, none for 0. While a dialog waits, ticks are left out: the
  // game's stack is suspended, and the animation goes on once the dialog is answered.
  setTimer(interval) {
    clearInterval(this.timer);
    this.timer = interval > 0 ? setInterval(() => { if (!this.busy && !failed()) core._volpara_timer(); }, interval) : null;
  },

  setCaption(caption) {
    if (caption === this.caption) return;
    this.caption = caption;
    document.getElementById('caption').textContent = caption;
    document.title = caption;
    if (this.firstPaint !== null) this.announce(caption);
  },

  announce(text) {
    const region = document.getElementById('announce');
    region.textContent = '';
    requestAnimationFrame(() => { region.textContent = text; });
  },

  async endProgram() {
    this.running = false;
    // Anew means without the network game's link too.
    if (location.hash) history.replaceState(null, '', location.pathname + location.search);
    // What the end removed (the automatic save of the game left) is gone from the storage
    // before the page that follows looks into it.
    await new Promise((resolve) => setTimeout(resolve));
    await storage.persistIfChanged();
    // A page cannot close a tab the player opened: the program starts anew.
    location.reload();
  },

  // The seed of a new game: the address's ?seed= for a game to repeat, else the clock.
  seed() {
    const seed = Number(new URLSearchParams(location.search).get('seed'));
    return Number.isInteger(seed) && seed >= 0 && seed < 2 ** 32 ? seed : Math.floor(Date.now() / 1000) >>> 0;
  },
};
