// The game's window in the page: the 21 controls of the strip as HTML elements and the ten
// cities as buttons, mirrored from the core's models after every handler, as the desktop
// window mirrors them into its widgets.
import {canvas} from './canvas.js';
import {core} from './core.js';
import {gameLength, placeBox} from './device_pixels.js';
import {dialogs} from './dialogs.js';
import {game} from './game.js';
import {menuBar} from './menu_bar.js';
import {tr} from './texts.js';

// A screen reader's names of the strip's fields and lists where the prompt painted beside them
// does not say what they take: by the panel the core shows, then the control. A function gets
// the painted texts and the control's model.
const names = {
  2: {ListBox1: () => tr('Marke')},
  7: {ListBox1: () => tr('Marke'), Edit1: () => tr('Anzahl der Erweiterungen um 100 l')},
  8: {Edit2: pricedBrand, Edit3: pricedBrand, Edit4: pricedBrand},
  9: {ListBox3: () => tr('Marke'), Edit5: () => tr('Menge in Litern'), ListBox4: () => tr('Zielstadt')},
  10: {Edit5: () => tr('Betrag in Dollar'), ListBox4: () => tr('Zielstadt')},
  12: {Edit5: () => tr('Menge'), ListBox4: () => tr('Ausgangsstadt'), ListBox5: () => tr('Zielstadt'),
    ListBox6: () => tr('Ware')},
};

// A price field by the brand written left of it on its row, else by its place.
function pricedBrand(labels, model) {
  const brand = labels.filter((l) => Math.abs(l.top - model.top) < 13 && l.right <= model.left + 2 && l.text && !l.text.endsWith(':'))
      .sort((a, b) => b.right - a.right)[0];
  const place = ['Edit2', 'Edit3', 'Edit4'].indexOf(model.name) + 1;
  return brand ? tr('Preis für %s').replace('%s', brand.text) : tr('Preis der %d. Marke').replace('%d', String(place));
}

export const strip = {
  controls: [],         // the strip's elements, in the core's order
  cityPoints: [],
  texts: [],            // what the panel painted

  // Made once from the first models.
  build(models) {
    const client = document.getElementById('client');
    models.forEach((model, index) => {
      let element;
      if (model.kind === 'button') {
        element = document.createElement('button');
        element.type = 'button';
        element.addEventListener('click', () => game.call('volpara_button', [index]));
      } else if (model.kind === 'listbox') {
        element = document.createElement('select');
        element.size = Math.max(2, Math.floor(model.height / 13));
        element.addEventListener('change', () => core._volpara_select(index, element.selectedIndex));
      } else {
        element = document.createElement('input');
        element.type = 'text';
        // Every field of the strip takes a number: a touch screen's keyboard shows its digits.
        element.inputMode = 'decimal';
        element.addEventListener('input', () =>
          core.ccall('volpara_set_text', null, ['number', 'string'], [index, element.value]));
      }
      element.className = 'control ' + model.kind;
      element.id = model.name;
      placeBox(element, model);
      element.hidden = true;
      if (model.kind !== 'button') {
        // Enter in a field or list is the panel's "OK".
        element.addEventListener('keydown', (event) => {
          if (event.key !== 'Enter' || event.altKey || event.ctrlKey) return;
          const ok = document.getElementById('Button9');
          if (ok && !ok.hidden) { event.preventDefault(); ok.click(); }
        });
      }
      this.controls.push(element);
    });
    // Tab follows the panel as the player fills it: the fields and lists as they are read,
    // top to bottom and left to right, between the strip's buttons and "OK" and "Abbrechen".
    const rank = (m) => (m.kind !== 'button' ? 1 : m.name === 'Button9' || m.name === 'Button10' ? 2 : 0);
    const order = models.map((m, i) => i).sort((a, b) => rank(models[a]) - rank(models[b]) ||
        (rank(models[a]) === 1 ? models[a].top - models[b].top || models[a].left - models[b].left : a - b));
    client.append(...order.map((i) => this.controls[i]));
    // Escape is the panel's "Abbrechen", or its "OK" where that is the only button.
    client.addEventListener('keydown', (event) => {
      if (event.key !== 'Escape' || !this.panelOpen) return;
      const button = ['Button10', 'Button9'].map((id) => document.getElementById(id)).find((b) => b && !b.hidden);
      if (button) { event.preventDefault(); button.click(); }
    });
  },

  panelOpen: false,
  month: '',            // of the caption last shown
  focusBefore: null,    // what had the focus when the panel opened

  // A panel that opens takes the focus to its first field (or its button); one that closes
  // gives it back to where it was, or else to the first of the strip's buttons.
  followPanel(focused) {
    const ok = document.getElementById('Button9');
    const open = !!ok && !ok.hidden;
    if (open === this.panelOpen) return;
    this.panelOpen = open;
    const shown = Array.from(document.querySelectorAll('#client .control')).filter((e) => !e.hidden);
    if (open) {
      this.focusBefore = focused;
      const first = shown.find((e) => !e.matches('button')) || ok;
      first.focus();
    } else {
      const back = this.focusBefore;
      this.focusBefore = null;
      if (back && back.isConnected && !back.hidden && back !== document.body) back.focus();
      else if (shown.length) shown[0].focus();
    }
  },

  // The texts the panel painted, as the boxes they cover: a list or edit is named for
  // assistive technology by the one beside it, or else above it.
  paintedLabels(texts) {
    return texts.map((t) => {
      const width = canvas.textWidth(t.text);
      const left = t.right ? t.x - width : t.x;
      return {left, right: left + width, top: t.y, text: t.text.trim()};
    });
  },

  mirrorControl(model, element, labels, mode) {
    element.classList.toggle('fixed-pitch', model.fixedPitch);
    if (model.kind === 'button') {
      if (element.textContent !== model.caption) {
        element.textContent = model.caption;
        // Centred as the desktop centres it, but from a whole pixel, so that a whole scale
        // keeps the caption sharp.
        const width = canvas.exactTextWidth(model.caption);
        const left = Math.max(0, Math.floor((model.width - width) / 2));
        const top = Math.max(0, Math.floor((model.height - 13) / 2));
        element.style.padding = [top, 0, Math.max(0, model.height - 13 - top), left].map(gameLength).join(' ');
      }
    } else if (model.kind === 'listbox') {
      // An entry keeps the core's text as its value: its shown text has the runs of blanks
      // that line up the listings' columns as no-break spaces, which an option never folds.
      const shown = Array.from(element.options, (o) => o.value);
      if (shown.length !== model.items.length || shown.some((t, i) => t !== model.items[i])) {
        element.replaceChildren(...model.items.map((text) => new Option(
            text.replace(/ {2,}|^ +| +$/g, (blanks) => '\u00a0'.repeat(blanks.length)), text)));
        // A refilled list starts at its first entry, not where the last panel's was scrolled
        // (once it shows: a hidden list keeps its place).
        element.startAtTop = true;
      }
      const selected = model.selected < model.items.length ? model.selected : -1;
      if (element.selectedIndex !== selected) element.selectedIndex = selected;
    } else if (element.value !== model.text) {
      element.value = model.text;
    }
    if (model.kind !== 'button') {
      const named = names[mode] && names[mode][model.name];
      const name = named ? named(labels, model) : dialogs.labelFor(model, labels);
      if (element.getAttribute('aria-label') !== name) element.setAttribute('aria-label', name);
    }
    if (element.hidden === model.visible) {
      element.hidden = !model.visible;
      // So does a list shown again with the entries it had: a panel opened anew starts afresh.
      if (model.visible && model.kind === 'listbox') element.startAtTop = true;
    }
    if (element.startAtTop && !element.hidden) {
      element.scrollTop = 0;
      element.startAtTop = false;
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
      list.setAttribute('aria-label', tr('Städte'));
      list.replaceChildren(...state.cities.map((_, k) => {
        const button = document.createElement('button');
        button.type = 'button';
        const press = (mouse) => {
          const [x, y] = this.cityPoints[k];
          if (x >= 0) game.call('volpara_mouse', [mouse, 0, x, y]);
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
};

// The panel's painted texts as a reader takes them in: line by line, top to bottom; a row of
// headings with rows of as many figures below it (a city's breweries) as a table, another row
// of several texts as a list, a shorter one as a sentence.
function paintedMarkup(labels) {
  const rows = [];
  for (const label of labels) {
    if (!label.text) continue;
    let row = rows.find((r) => r.top === label.top);
    if (!row) rows.push(row = {top: label.top, cells: []});
    row.cells.push(label);
  }
  rows.sort((a, b) => a.top - b.top);
  for (const row of rows) row.cells.sort((a, b) => a.left - b.left);
  const made = [];
  const element = (tag, text) => {
    const e = document.createElement(tag);
    if (text !== undefined) e.textContent = text;
    return e;
  };
  for (let i = 0; i < rows.length; ++i) {
    const width = rows[i].cells.length;
    let end = i + 1;
    while (end < rows.length && rows[end].cells.length === width) ++end;
    if (width >= 3 && end > i + 1) {
      const table = element('table');
      const head = table.createTHead().insertRow();
      for (const cell of rows[i].cells) head.append(Object.assign(element('th', cell.text), {scope: 'col'}));
      const body = table.createTBody();
      for (const row of rows.slice(i + 1, end)) {
        const line = body.insertRow();
        for (const cell of row.cells) line.append(element('td', cell.text));
      }
      made.push(table);
      i = end - 1;
    } else if (width >= 3) {
      const list = element('ul');
      for (const cell of rows[i].cells) list.append(element('li', cell.text));
      made.push(list);
    } else {
      made.push(element('p', rows[i].cells.map((c) => c.text).join(' ')));
    }
  }
  return made;
}

export function mirror(state) {
  if (strip.controls.length === 0) strip.build(state.controls);
  // Before a control it names is hidden.
  const focused = document.activeElement;
  const labels = strip.paintedLabels(state.texts);
  state.controls.forEach((model, index) => strip.mirrorControl(model, strip.controls[index], labels, state.mode));
  menuBar.mirrorTicks(state.ticks);
  // A new month tells the firm's money, which a screen reader would otherwise find only in a
  // city's figures.
  const month = state.running ? state.caption.slice(state.caption.lastIndexOf(', ') + 2) : '';
  const newMonth = month !== '' && month !== strip.month;
  strip.month = month;
  game.setCaption(state.caption);
  if (newMonth && game.firstPaint !== null) {
    game.announce(`${state.caption}. ${tr('Geld in allen Städten: %s $').replace('%s', String(state.money))}`);
  }
  game.running = state.running;
  strip.texts = state.texts;
  // What the panel paints below the map, for a screen reader: read out when it changes.
  const region = document.getElementById('panel-text');
  const painted = JSON.stringify(state.texts);
  if (region.dataset.painted !== painted) {
    region.dataset.painted = painted;
    region.replaceChildren(...paintedMarkup(labels));
  }
  strip.mirrorCities(state);
  // A dialog on top keeps the focus; the panel's turn comes once it closes.
  if (!dialogs.open) strip.followPanel(focused);
  if (game.firstPaint === null) {
    requestAnimationFrame(() => {
      game.firstPaint = performance.now();
      document.body.dataset.ready = 'true';
    });
  }
}
