// The saved games and the settings file live in the browser's IndexedDB, mounted as a folder
// through Emscripten's IDBFS: read once before the game starts, written back whenever a file
// in it changed after one of the game's handlers.
import {core} from './core.js';
import {offerDownload} from './download.js';

export const storage = {
  folder: '/volpara',
  saves: '/volpara/saves',
  uploads: '/upload',
  available: true,
  snapshot: '',
  failed: null,
  syncing: null,
  again: false,
  onFailure: null,

  settings: '/volpara/volpara!.ini',
  automatic: '/volpara/.automatisch',  // the game's automatic save, which the game tells of

  // A browser that never answers (an error reported late, or not at all) is taken as one
  // that failed: the game says it could not store, never that it did.
  syncTimeoutMs: 30000,

  // Resolves with the error, null when all went well.
  sync(populate) {
    return new Promise((resolve) => {
      const timer = setTimeout(() => resolve(new Error('IndexedDB did not answer')), this.syncTimeoutMs);
      core.FS.syncfs(populate, (error) => {
        clearTimeout(timer);
        resolve(error || null);
      });
    });
  },

  async mount() {
    core.FS.mkdir(this.folder);
    core.FS.mkdir(this.uploads);
    try {
      core.FS.mount(core.IDBFS, {}, this.folder);
      this.available = (await this.sync(true)) === null;
    } catch {
      this.available = false;
    }
    try { core.FS.mkdir(this.saves); } catch { /* already there */ }
    this.snapshot = this.describe();
  },

  // Names, sizes and times of every file below the folder: what a write changes.
  describe() {
    const lines = [];
    const walk = (path) => {
      let names = [];
      try { names = core.FS.readdir(path); } catch { return; }
      for (const name of names) {
        if (name === '.' || name === '..') continue;
        const full = path + '/' + name;
        const stat = core.FS.stat(full);
        if (core.FS.isDir(stat.mode)) walk(full);
        else lines.push(`${full} ${stat.size} ${stat.mtime.getTime()}`);
      }
    };
    walk(this.folder);
    return lines.sort().join('\n');
  },

  // After every handler: a save or a settings write goes to IndexedDB, one write at a time.
  async persistIfChanged() {
    if (!this.available) return;
    if (this.syncing) {
      this.again = true;
      return this.syncing;
    }
    const now = this.describe();
    // A write that failed is told once; the next change of a file tries again.
    if (now === this.snapshot || now === this.failed) return;
    this.syncing = (async () => {
      const error = await this.sync(false);
      if (error === null) {
        this.snapshot = now;
      } else {
        const changed = this.changes(this.snapshot, now);
        this.failed = now;
        if (this.onFailure) {
          const automatic = (path) => path.startsWith(this.automatic + '/');
          this.onFailure({
            settings: changed.includes(this.settings),
            automatic: changed.some(automatic),
            others: changed.some((path) => path !== this.settings && !automatic(path)),
            full: Boolean(error && error.name === 'QuotaExceededError'),
          });
        }
      }
      this.syncing = null;
      if (this.again) {
        this.again = false;
        await this.persistIfChanged();
      }
    })();
    return this.syncing;
  },

  // The files that differ between two descriptions: written, changed or removed.
  changes(before, after) {
    const lines = (text) => new Set(text ? text.split('\n') : []);
    const was = lines(before);
    const is = lines(after);
    // A line is "PATH SIZE TIME", and a path may hold blanks.
    const pathOf = (line) => line.slice(0, line.lastIndexOf(' ', line.lastIndexOf(' ') - 1));
    const paths = new Set();
    for (const line of was) if (!is.has(line)) paths.add(pathOf(line));
    for (const line of is) if (!was.has(line)) paths.add(pathOf(line));
    return [...paths];
  },

  historySuffix: null,  // a stored game's history beside it, which is no game

  // The stored games, newest first.
  storedGames() {
    let names = [];
    try { names = core.FS.readdir(this.saves); } catch { return []; }
    const games = [];
    for (const name of names) {
      if (name === '.' || name === '..') continue;
      if (this.historySuffix && name.endsWith(this.historySuffix)) continue;
      const stat = core.FS.stat(this.saves + '/' + name);
      if (!core.FS.isDir(stat.mode)) games.push({name, date: stat.mtime});
    }
    return games.sort((a, b) => b.date - a.date || a.name.localeCompare(b.name));
  },

  exists(path) {
    try { core.FS.stat(path); return true; } catch { return false; }
  },

  // A stored game and the history kept beside it, at the player's word; true when gone.
  remove(name) {
    const path = this.saves + '/' + name;
    try { core.FS.unlink(path); } catch { return false; }
    if (this.historySuffix) {
      try { core.FS.unlink(path + this.historySuffix); } catch { /* it had none */ }
    }
    this.persistIfChanged();
    return true;
  },

  // The first of `names` that the game's next handler writes is handed out as a download; one
  // that stays as it was (the player would not replace it) is not.
  pendingDownload: null,
  downloadWhenWritten(names) {
    this.pendingDownload = names.map((name) => ({name, before: this.signature(this.saves + '/' + name)}));
  },
  signature(path) {
    try {
      const stat = core.FS.stat(path);
      return `${stat.size} ${stat.mtime.getTime()} ${stat.ino}`;
    } catch {
      return null;
    }
  },
  offerWritten() {
    const pending = this.pendingDownload;
    this.pendingDownload = null;
    const written = pending && pending.find((p) => {
      const now = this.signature(this.saves + '/' + p.name);
      return now !== null && now !== p.before;
    });
    if (written) this.download(written.name);
  },

  download(name) {
    let bytes;
    try { bytes = core.FS.readFile(this.saves + '/' + name); } catch { return; }
    offerDownload(name, bytes, 'application/octet-stream');
  },

  // A file from the player's disk, put where the game can open it; the game itself decides
  // whether it is a sound saved game. Of one larger than any saved game (the size the game
  // sends) no more is read than shows the game that it is too large.
  largestSavedGame: 0,
  async upload(file) {
    const path = this.uploads + '/' + file.name.replace(/[/\\]/g, '_');
    try { core.FS.unlink(path); } catch { /* not there */ }
    const bytes = new Uint8Array(await file.slice(0, this.largestSavedGame + 1).arrayBuffer());
    core.FS.writeFile(path, bytes);
    return path;
  },

  // The once-only notice that the browser may clear what is stored.
  noticeShown() {
    return this.exists(this.folder + '/notice-shown');
  },
  markNoticeShown() {
    try { core.FS.writeFile(this.folder + '/notice-shown', ''); } catch { /* told again */ }
  },
};
