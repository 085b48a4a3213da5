// The game's window in the page: title bar, menu bar, the map canvas and the 21 controls of
// the strip as HTML elements, mirrored from the core's models after every handler, as the
// desktop window mirrors them into its widgets.
'use strict';

const VolparaPage = {
  canvas: gameCanvas,
  audio: gameAudio,
  dialogs: gameDialogs,
  files: gameFiles,
  busy: false,          // a handler runs, perhaps waiting for a dialog
  soundEnds: 0,         // ends of playback that arrived while a handler ran
  running: false,
  caption: '',
  controls: [],         // the strip's elements, in the core's order
  menuTitles: [],
  tickItems: [],        // the menu's checkable items
  timer: null,
  firstPaint: null,     // ms after the request when the game window first showed

  // Before the game starts: the storage, the pictures and the fonts.
  async prepare(pictures, limits) {
    this.limits = limits;
    gameStorage.largestSavedGame = limits.savedGameBytes;
    const map = document.getElementById('map');
    map.width = limits.surfaceWidth;
    map.height = limits.surfaceHeight;
    this.canvas.attach(map);
    await Promise.all([
      gameStorage.mount(),
      this.canvas.loadPictures(pictures),
      document.fonts.load(gameCanvas.font).catch(() => {}),
      document.fonts.load('11px "Volpara Mono"').catch(() => {}),
    ]);
    const seed = Number(new URLSearchParams(location.search).get('seed'));
    return Number.isInteger(seed) && seed >= 0 && seed < 2 ** 32 ? seed : Math.floor(Date.now() / 1000) >>> 0;
  },

  // Runs one of the game's exported handlers; a dialog inside it suspends it, and nothing
  // else reaches the game until it is done.
  async call(name, args = [], types = null) {
    if (this.busy) return undefined;
    this.busy = true;
    let result;
    try {
      result = await Module.ccall(name, 'number', types || args.map(() => 'number'), args, {async: true});
    } finally {
      this.busy = false;
    }
    while (this.soundEnds > 0 && !this.busy) {
      --this.soundEnds;
      Module._volpara_sound_notify();
    }
    gameStorage.persistIfChanged();
    return result;
  },

  soundEnded() {
    if (this.busy) ++this.soundEnds;
    else Module._volpara_sound_notify();
  },

  // Ticks every `interval` ms, none for 0. While a dialog waits, ticks are left out: the
  // game's stack is suspended, and the animation goes on once the dialog is answered.
  setTimer(interval) {
    clearInterval(this.timer);
    this.timer = interval > 0 ? setInterval(() => { if (!this.busy) Module._volpara_timer(); }, interval) : null;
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

  endProgram() {
    this.running = false;
    window.close();
    // A tab the player opened cannot be closed by the page: the program starts anew.
    location.reload();
  },

  // The strip's controls, made once from the first models.
  buildControls(models) {
    const client = document.getElementById('client');
    models.forEach((model, index) => {
      let element;
      if (model.kind === 'button') {
        element = document.createElement('button');
        element.type = 'button';
        element.addEventListener('click', () => this.call('volpara_button', [index]));
      } else if (model.kind === 'listbox') {
        element = document.createElement('select');
        element.size = Math.max(2, Math.floor(model.height / 13));
        element.addEventListener('change', () => Module._volpara_select(index, element.selectedIndex));
      } else {
        element = document.createElement('input');
        element.type = 'text';
        element.addEventListener('input', () =>
          Module.ccall('volpara_set_text', null, ['number', 'string'], [index, element.value]));
      }
      element.className = 'control ' + model.kind;
      element.id = model.name;
      Object.assign(element.style, {left: model.left + 'px', top: model.top + 'px',
        width: model.width + 'px', height: model.height + 'px'});
      element.hidden = true;
      client.append(element);
      this.controls.push(element);
    });
  },

  // The texts the panel painted, as the boxes they cover: a list or edit is named for
  // assistive technology by the one beside it, or else above it.
  paintedLabels(texts) {
    return texts.map((t) => {
      const width = this.canvas.textWidth(t.text);
      const left = t.right ? t.x - width : t.x;
      return {left, right: left + width, top: t.y, text: t.text.trim()};
    });
  },

  mirror(state) {
    if (this.controls.length === 0) this.buildControls(state.controls);
    const labels = this.paintedLabels(state.texts);
    state.controls.forEach((model, index) => {
      const element = this.controls[index];
      element.classList.toggle('fixed-pitch', model.fixedPitch);
      if (model.kind === 'button') {
        if (element.textContent !== model.caption) element.textContent = model.caption;
      } else if (model.kind === 'listbox') {
        // An entry keeps the core's text as its value: its shown text has the runs of blanks
        // that line up the listings' columns as no-break spaces, which an option never folds.
        const shown = Array.from(element.options, (o) => o.value);
        if (shown.length !== model.items.length || shown.some((t, i) => t !== model.items[i])) {
          element.replaceChildren(...model.items.map((text) => new Option(
              text.replace(/ {2,}|^ +| +$/g, (blanks) => '\u00a0'.repeat(blanks.length)), text)));
        }
        const selected = model.selected < model.items.length ? model.selected : -1;
        if (element.selectedIndex !== selected) element.selectedIndex = selected;
      } else if (element.value !== model.text) {
        element.value = model.text;
      }
      if (model.kind !== 'button') element.setAttribute('aria-label', gameDialogs.labelFor(model, labels));
      if (element.hidden === model.visible) element.hidden = !model.visible;
    });
    for (const item of this.tickItems) {
      item.setAttribute('aria-checked', String(state.ticks[item.dataset.command]));
    }
    this.setCaption(state.caption);
    this.running = state.running;
    this.texts = state.texts;
    // What the panel paints below the map, for a screen reader: read out when it changes.
    const painted = state.texts.map((t) => t.text.trim()).join('\n');
    const region = document.getElementById('panel-text');
    if (region.textContent !== painted) region.textContent = painted;
    this.mirrorCities(state);
    if (this.firstPaint === null) {
      requestAnimationFrame(() => {
        this.firstPaint = performance.now();
        document.body.dataset.ready = 'true';
      });
    }
  },

  // The ten cities as named buttons, for a player who cannot see the map; the selected one
  // is pressed. Enter selects the city, the context-menu key opens its figures.
  mirrorCities(state) {
    const list = document.getElementById('cities');
    list.hidden = !state.running;
    if (!state.running) return;
    if (list.children.length !== state.cities.length) {
      list.setAttribute('role', 'group');
      list.setAttribute('aria-label', pageTexts.cities);
      list.replaceChildren(...state.cities.map((_, k) => {
        const button = document.createElement('button');
        button.type = 'button';
        const press = (mouse) => {
          const [x, y] = this.cityPoints[k];
          if (x >= 0) this.call('volpara_mouse', [mouse, 0, x, y]);
        };
        button.addEventListener('click', () => press(0));
        button.addEventListener('contextmenu', (event) => { event.preventDefault(); press(2); });
        return button;
      }));
    }
    this.cityPoints = state.cityPoints;
    state.cities.forEach((name, k) => {
      const button = list.children[k];
      if (button.textContent !== name) button.textContent = name;
      button.setAttribute('aria-pressed', String(k === state.selectedCity));
    });
  },

  // The menu bar from the core's rows: titles, commands and separators, with access keys.
  buildMenu(rows) {
    const bar = document.getElementById('menubar');
    let popup = null;
    for (const row of rows) {
      if (row.kind === 'menu') {
        const menu = document.createElement('div');
        menu.className = 'menu';
        const title = document.createElement('button');
        title.type = 'button';
        title.className = 'menu-title';
        title.id = row.name;
        title.setAttribute('role', 'menuitem');
        title.setAttribute('aria-haspopup', 'menu');
        title.setAttribute('aria-expanded', 'false');
        title.tabIndex = this.menuTitles.length === 0 ? 0 : -1;
        title.dataset.key = setAccessCaption(title, row.caption);
        popup = document.createElement('div');
        popup.className = 'popup frame';
        popup.setAttribute('role', 'menu');
        popup.setAttribute('aria-label', plainCaption(row.caption));
        popup.hidden = true;
        menu.append(title, popup);
        bar.append(menu);
        this.menuTitles.push(title);
        title.addEventListener('mousedown', (event) => {
          event.preventDefault();
          if (popup.hidden || this.openTitle !== title) this.openMenu(title, false);
          else this.closeMenus(true);
        });
        title.addEventListener('keydown', (event) => this.titleKey(event, title));
        continue;
      }
      if (!popup) continue;
      if (row.kind === 'separator') {
        const line = document.createElement('div');
        line.className = 'separator';
        line.setAttribute('role', 'separator');
        popup.append(line);
        continue;
      }
      const item = document.createElement('div');
      item.className = 'item';
      item.id = row.name;
      item.tabIndex = -1;
      item.setAttribute('role', row.checkable ? 'menuitemcheckbox' : 'menuitem');
      item.dataset.command = String(row.command);
      if (row.checkable) this.tickItems.push(item);
      const tick = document.createElement('span');
      tick.className = 'tick';
      const caption = document.createElement('span');
      item.dataset.key = setAccessCaption(caption, row.caption);
      item.append(tick, caption);
      item.addEventListener('click', () => this.choose(item));
      item.addEventListener('mouseenter', () => item.focus());
      item.addEventListener('keydown', (event) => this.itemKey(event, item));
      popup.append(item);
    }
  },

  openTitle: null,
  focusBefore: null,

  openMenu(title, focusFirst) {
    if (this.busy || gameDialogs.open > 0) return;
    if (!this.openTitle) this.focusBefore = document.activeElement;
    this.closeMenus(false);
    this.openTitle = title;
    const popup = title.nextElementSibling;
    popup.hidden = false;
    title.setAttribute('aria-expanded', 'true');
    title.classList.add('open');
    const first = popup.querySelector('.item');
    (focusFirst && first ? first : title).focus();
  },

  closeMenus(restoreFocus) {
    for (const title of this.menuTitles) {
      title.nextElementSibling.hidden = true;
      title.setAttribute('aria-expanded', 'false');
      title.classList.remove('open');
    }
    this.openTitle = null;
    if (restoreFocus && this.focusBefore && this.focusBefore.focus) this.focusBefore.focus();
  },

  choose(item) {
    this.closeMenus(true);
    this.call('volpara_menu', [Number(item.dataset.command)]);
  },

  neighbourTitle(title, step) {
    const i = this.menuTitles.indexOf(title);
    return this.menuTitles[(i + step + this.menuTitles.length) % this.menuTitles.length];
  },

  titleKey(event, title) {
    const keys = {
      ArrowRight: () => (this.openTitle ? this.openMenu(this.neighbourTitle(title, 1), true)
                                        : this.neighbourTitle(title, 1).focus()),
      ArrowLeft: () => (this.openTitle ? this.openMenu(this.neighbourTitle(title, -1), true)
                                       : this.neighbourTitle(title, -1).focus()),
      ArrowDown: () => this.openMenu(title, true),
      Enter: () => this.openMenu(title, true),
      ' ': () => this.openMenu(title, true),
      Escape: () => this.closeMenus(true),
    };
    if (keys[event.key]) { event.preventDefault(); keys[event.key](); }
  },

  itemKey(event, item) {
    const popup = item.parentElement;
    const items = Array.from(popup.querySelectorAll('.item'));
    const i = items.indexOf(item);
    const title = popup.previousElementSibling;
    const keys = {
      ArrowDown: () => items[(i + 1) % items.length].focus(),
      ArrowUp: () => items[(i - 1 + items.length) % items.length].focus(),
      Home: () => items[0].focus(),
      End: () => items[items.length - 1].focus(),
      ArrowRight: () => this.openMenu(this.neighbourTitle(title, 1), true),
      ArrowLeft: () => this.openMenu(this.neighbourTitle(title, -1), true),
      Enter: () => this.choose(item),
      ' ': () => this.choose(item),
      Escape: () => { this.closeMenus(false); title.focus(); },
      Tab: () => this.closeMenus(true),
    };
    if (keys[event.key]) {
      event.preventDefault();
      keys[event.key]();
      return;
    }
    const byKey = items.find((it) => it.dataset.key && it.dataset.key === event.key.toLowerCase());
    if (byKey && !event.ctrlKey) { event.preventDefault(); this.choose(byKey); }
  },

  // Alt and a title's access key opens its menu; F10 goes to the menu bar.
  globalKey(event) {
    this.audio.allow();
    if (gameDialogs.open > 0 || this.busy) return;
    if (event.key === 'F10' && this.menuTitles.length) {
      event.preventDefault();
      this.focusBefore = document.activeElement;
      this.menuTitles[0].focus();
      return;
    }
    if (!event.altKey || event.ctrlKey) return;
    const title = this.menuTitles.find((t) => t.dataset.key === event.key.toLowerCase());
    if (title) {
      event.preventDefault();
      this.openMenu(title, true);
    }
  },

  // The largest whole number of device pixels per pixel of the game that fits the browser.
  fit() {
    const windowElement = document.getElementById('window');
    const ratio = window.devicePixelRatio || 1;
    const width = windowElement.offsetWidth, height = windowElement.offsetHeight;
    const scale = Math.max(1, Math.floor(Math.min(innerWidth * ratio / width, innerHeight * ratio / height)));
    document.documentElement.style.setProperty('--zoom', String(scale / ratio));
  },

  mouseOnMap(event) {
    if (event.button > 2) return;
    event.preventDefault();
    this.closeMenus(false);
    const r = event.currentTarget.getBoundingClientRect();
    const x = Math.floor((event.clientX - r.left) * this.limits.surfaceWidth / r.width);
    const y = Math.floor((event.clientY - r.top) * this.limits.surfaceHeight / r.height);
    // The second press of a double click comes as the double click, as on the desktop.
    this.call('volpara_mouse', [event.button, event.detail === 2 ? 1 : 0, x, y]);
  },

  init() {
    const map = document.getElementById('map');
    map.addEventListener('mousedown', (event) => this.mouseOnMap(event));
    map.addEventListener('contextmenu', (event) => event.preventDefault());
    document.addEventListener('keydown', (event) => this.globalKey(event), true);
    document.addEventListener('pointerdown', (event) => {
      this.audio.allow();
      if (this.openTitle && !event.target.closest('.menu')) this.closeMenus(false);
    }, true);
    window.addEventListener('resize', () => this.fit());
    // Leaving the page during a game asks first, where the browser lets a page ask.
    window.addEventListener('beforeunload', (event) => {
      if (!this.running) return;
      event.preventDefault();
      event.returnValue = '';
    });
    gameDialogs.onAnnounce = (text) => this.announce(text);
    gameAudio.onEnd = () => this.soundEnded();
    gameStorage.onFailure = () => this.tellStorageProblem(pageTexts.storageFailed);
    this.fit();
  },

  tellStorageProblem(text) {
    gameDialogs.messageBox({icon: 'warning', caption: pageTexts.storageCaption, text, buttons: [boxTexts.ok]});
  },

  // Most wanted first: the address's ?lang=, the player's last choice, the browser's list.
  languageWishes() {
    const wishes = [new URLSearchParams(location.search).get('lang')];
    try { wishes.push(localStorage.getItem('volpara-language')); } catch (e) { /* no storage */ }
    wishes.push(...(navigator.languages || [navigator.language]), 'de');
    return wishes.filter((w) => typeof w === 'string' && /^[A-Za-z_@.-]{2,20}$/.test(w));
  },

  // The language the core speaks, and beside the window a switch to the others; a change
  // starts the program anew in the other language.
  takeLanguage(chosen, available) {
    pageTexts = pageTextsByLanguage[chosen] || pageTextsByLanguage.de;
    document.documentElement.lang = chosen;
    const group = document.getElementById('languages');
    group.hidden = available.length < 2;
    group.setAttribute('aria-label', pageTexts.languages);
    group.replaceChildren(...available.map((code) => {
      const button = document.createElement('button');
      button.type = 'button';
      button.lang = code;
      button.textContent = languageNames[code] || code;
      button.setAttribute('aria-pressed', String(code === chosen));
      button.addEventListener('click', () => {
        if (code === chosen) return;
        try { localStorage.setItem('volpara-language', code); } catch (e) { /* asked again */ }
        const url = new URL(location.href);
        url.searchParams.set('lang', code);
        location.href = url.href;
      });
      return button;
    }));
  },

  takeTexts(texts) {
    boxTexts = texts;
    this.help.init();
  },

  // Once the window shows: the sounds, and word if the browser keeps nothing.
  afterStart(soundNames) {
    gameAudio.fetchAll(soundNames);
    if (!gameStorage.available) this.tellStorageProblem(pageTexts.storageUnavailable);
  },

  help: {
    history: [],
    init() {
      const t = boxTexts;
      document.getElementById('help-caption').textContent = t.helpCaption;
      const frame = document.getElementById('help-page');
      frame.title = t.helpCaption;
      const buttons = [['help-contents', t.helpContents, () => this.go(t.helpPage)],
        ['help-back', t.helpBack, () => this.back()],
        ['help-close', t.helpClose, () => this.close()]];
      for (const [id, caption, action] of buttons) {
        const button = document.getElementById(id);
        setAccessCaption(button, caption);
        button.addEventListener('click', action);
      }
      frame.addEventListener('load', () => {
        let here = '';
        try { here = frame.contentWindow.location.href; } catch (e) { /* another site */ }
        if (here && here !== this.history[this.history.length - 1]) this.history.push(here);
        document.getElementById('help-back').disabled = this.history.length < 2;
      });
    },
    async go(page) {
      const frame = document.getElementById('help-page');
      const exists = async (url) => {
        try { return (await fetch(url, {method: 'HEAD'})).ok; } catch (e) { return false; }
      };
      let found = await exists(page);
      if (!found && page !== 'help/index.html') {
        page = 'help/index.html';
        found = await exists(page);
      }
      if (found) {
        frame.removeAttribute('srcdoc');
        frame.src = page;
      } else {
        const p = document.createElement('p');
        p.textContent = boxTexts.helpMissing;
        frame.srcdoc = p.outerHTML;
      }
    },
    back() {
      if (this.history.length < 2) return;
      this.history.pop();
      this.go(this.history[this.history.length - 1]);
    },
    show() {
      const panel = document.getElementById('help');
      this.history = [];
      this.go(boxTexts.helpPage);
      panel.hidden = false;
      document.getElementById('help-contents').focus();
    },
    close() {
      document.getElementById('help').hidden = true;
    },
  },
};

var Module = {
  preRun: [],
  print: (text) => console.log(text),
  printErr: (text) => console.warn(text),
};

VolparaPage.init();
