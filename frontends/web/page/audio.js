// Sound effects through Web Audio, one handle per opened file as the game asks for them. The
// browser lets a page play sound only after the player's first click or key; until then every
// effect ends at once, silently, and the game closes its device as after any effect.
import {fetchGameFile} from './game_file.js';
import {showStartFailure} from './start_failure.js';

// The game names its WAV files; the page has them as Opus too, a tenth of their size, for every
// browser that decodes it.
const opus = typeof Audio !== 'undefined' && new Audio().canPlayType('audio/ogg; codecs="opus"') !== '';
export function soundFile(name) {
  return opus ? name.replace(/\.wav$/, '.opus') : name;
}

export const audio = {
  files: {},       // the game's file name -> encoded bytes, fetched after the first paint
  buffers: {},     // file name -> decoded AudioBuffer
  context: null,
  effects: new Map(),
  lastId: 0,
  onEnd: null,

  async fetchAll(names) {
    try {
      await Promise.all(names.map(async (name) => {
        this.files[name] = await (await fetchGameFile('sounds/' + soundFile(name))).arrayBuffer();
      }));
    } catch (error) {
      showStartFailure(error);
    }
    this.decodeAll();
  },

  // Called on the player's first gestures: now the browser allows a context that plays.
  allow() {
    // A key such as Alt alone is no gesture that lets sound start: the browser would refuse
    // the context, and say so in its log.
    if (navigator.userActivation && !navigator.userActivation.isActive) return;
    if (!this.context) {
      const Context = window.AudioContext || window.webkitAudioContext;
      if (!Context) return;
      try { this.context = new Context(); } catch { return; }
      this.decodeAll();
    }
    if (this.context.state === 'suspended') this.context.resume().catch(() => {});
  },

  decodeAll() {
    if (!this.context) return;
    for (const [name, bytes] of Object.entries(this.files)) {
      if (name in this.buffers) continue;
      this.buffers[name] = null;
      this.context.decodeAudioData(bytes.slice(0))
          .then((buffer) => { this.buffers[name] = buffer; })
          .catch(() => {});
    }
  },

  open(name) {
    if (!/^sound\d\d\.wav$/.test(name)) return 0;
    const id = ++this.lastId;
    this.effects.set(id, {name, source: null, started: false, ended: false});
    return id;
  },

  play(id) {
    const effect = this.effects.get(id);
    if (!effect) return;
    effect.started = true;
    const buffer = this.buffers[effect.name];
    if (!this.context || this.context.state !== 'running' || !buffer) {
      this.ended(id);
      return;
    }
    const source = this.context.createBufferSource();
    source.buffer = buffer;
    source.connect(this.context.destination);
    source.onended = () => this.ended(id);
    effect.source = source;
    source.start();
  },

  silence(effect) {
    if (!effect.source) return;
    effect.source.onended = null;
    try { effect.source.stop(); } catch { /* never started */ }
    effect.source = null;
  },

  // A stopped effect reports its end like one that played out.
  stop(id) {
    const effect = this.effects.get(id);
    if (!effect) return;
    this.silence(effect);
    this.ended(id);
  },

  close(id) {
    const effect = this.effects.get(id);
    if (!effect) return;
    this.silence(effect);
    this.effects.delete(id);
  },

  // Once per effect that was started, later, as the desktop's notification arrives.
  ended(id) {
    const effect = this.effects.get(id);
    if (!effect || !effect.started || effect.ended) return;
    effect.ended = true;
    setTimeout(() => { if (this.onEnd) this.onEnd(); }, 0);
  },
};
