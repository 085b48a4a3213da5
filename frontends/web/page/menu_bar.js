// The menu bar from the core's rows: titles, commands and separators, with access keys, the
// keys of a menu bar, and the ticks of the checkable items.
import {plainCaption, setAccessCaption} from './access_caption.js';
import {dialogs} from './dialogs.js';
import {game} from './game.js';

export const menuBar = {
  titles: [],
  tickItems: [],        // the checkable items
  openTitle: null,
  focusBefore: null,

  build(rows) {
    const bar = document.getElementById('menubar');
    let popup = null;
    for (const row of rows) {
      if (row.kind === 'menu') {
        popup = this.addMenu(bar, row);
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
      popup.append(this.item(row));
    }
  },

  addMenu(bar, row) {
    const menu = document.createElement('div');
    menu.className = 'menu';
    const title = document.createElement('button');
    title.type = 'button';
    title.className = 'menu-title';
    title.id = row.name;
    title.setAttribute('role', 'menuitem');
    title.setAttribute('aria-haspopup', 'menu');
    title.setAttribute('aria-expanded', 'false');
    title.tabIndex = this.titles.length === 0 ? 0 : -1;
    title.dataset.key = setAccessCaption(title, row.caption);
    const popup = document.createElement('div');
    popup.className = 'popup frame';
    popup.setAttribute('role', 'menu');
    popup.setAttribute('aria-label', plainCaption(row.caption));
    popup.hidden = true;
    menu.append(title, popup);
    bar.append(menu);
    this.titles.push(title);
    title.addEventListener('mousedown', (event) => {
      event.preventDefault();
      if (popup.hidden || this.openTitle !== title) this.open(title, false);
      else this.close(true);
    });
    title.addEventListener('keydown', (event) => this.titleKey(event, title));
    return popup;
  },

  item(row) {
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
    return item;
  },

  mirrorTicks(ticks) {
    for (const item of this.tickItems) item.setAttribute('aria-checked', String(ticks[item.dataset.command]));
  },

  open(title, focusFirst) {
    if (game.busy || dialogs.open > 0) return;
    if (!this.openTitle) this.focusBefore = document.activeElement;
    this.close(false);
    this.openTitle = title;
    const popup = title.nextElementSibling;
    popup.hidden = false;
    title.setAttribute('aria-expanded', 'true');
    title.classList.add('open');
    const first = popup.querySelector('.item');
    (focusFirst && first ? first : title).focus();
  },

  close(restoreFocus) {
    for (const title of this.titles) {
      title.nextElementSibling.hidden = true;
      title.setAttribute('aria-expanded', 'false');
      title.classList.remove('open');
    }
    this.openTitle = null;
    if (restoreFocus && this.focusBefore && this.focusBefore.focus) this.focusBefore.focus();
  },

  choose(item) {
    this.close(true);
    game.call('volpara_menu', [Number(item.dataset.command)]);
  },

  neighbour(title, step) {
    const i = this.titles.indexOf(title);
    return this.titles[(i + step + this.titles.length) % this.titles.length];
  },

  titleKey(event, title) {
    const beside = (step) => (this.openTitle ? this.open(this.neighbour(title, step), true)
                                             : this.neighbour(title, step).focus());
    const keys = {
      ArrowRight: () => beside(1),
      ArrowLeft: () => beside(-1),
      ArrowDown: () => this.open(title, true),
      Enter: () => this.open(title, true),
      ' ': () => this.open(title, true),
      Escape: () => this.close(true),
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
      ArrowRight: () => this.open(this.neighbour(title, 1), true),
      ArrowLeft: () => this.open(this.neighbour(title, -1), true),
      Enter: () => this.choose(item),
      ' ': () => this.choose(item),
      Escape: () => { this.close(false); title.focus(); },
      Tab: () => this.close(true),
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
    if (dialogs.open > 0 || game.busy) return;
    if (event.key === 'F10' && this.titles.length) {
      event.preventDefault();
      this.focusBefore = document.activeElement;
      this.titles[0].focus();
      return;
    }
    if (!event.altKey || event.ctrlKey) return;
    const title = this.titles.find((t) => t.dataset.key === event.key.toLowerCase());
    if (title) {
      event.preventDefault();
      this.open(title, true);
    }
  },

  // A press anywhere outside the menus closes them.
  pointerDown(event) {
    if (this.openTitle && !event.target.closest('.menu')) this.close(false);
  },
};
