// "Verlauf": the history window. The core draws the chart onto a canvas of its own; this
// module shows the page buttons, a tick per firm, the figures as a table for screen readers
// and "Als CSV speichern", and hands each of the player's doings to the core, one at a time,
// while the game's stack waits in next().
import {canvas} from './canvas.js';
import {gameLength} from './device_pixels.js';
import {dialogs, placeOverWindow} from './dialogs.js';
import {offerDownload} from './download.js';

export const history = {
  dialog: null,
  canvas: null,   // the chart's surface: the game's canvas drawing onto another element
  table: null,
  knownFrom: '',  // the table's caption when the figures begin later than the game
  queue: [],
  wake: null,

  // Every doing waits its turn; of the pointer's moves only the last counts.
  push(event) {
    if (event.startsWith('point ') && this.queue.length && this.queue.at(-1).startsWith('point ')) {
      this.queue[this.queue.length - 1] = event;
    } else {
      this.queue.push(event);
    }
    if (this.wake) {
      const wake = this.wake;
      this.wake = null;
      wake(this.queue.shift());
    }
  },

  next() {
    if (this.queue.length) return Promise.resolve(this.queue.shift());
    return new Promise((resolve) => { this.wake = resolve; });
  },

  open(shape) {
    this.queue = [];
    const dialog = dialogs.frame(shape.caption, 'history-caption');
    dialog.id = 'history';
    const pages = document.createElement('div');
    pages.className = 'pages';
    pages.setAttribute('role', 'group');
    const pageButtons = shape.pages.map((page, index) => {
      const button = dialogs.button(pages, page.caption, () => {
        for (const other of pageButtons) other.setAttribute('aria-pressed', String(other === button));
        this.push('page ' + index);
      });
      button.dataset.name = page.name;
      button.setAttribute('aria-pressed', String(index === shape.page));
      return button;
    });

    const middle = document.createElement('div');
    middle.className = 'middle';
    const element = document.createElement('canvas');
    element.id = 'history-chart';
    element.width = shape.width;
    element.height = shape.height;
    Object.assign(element.style, {width: gameLength(shape.width), height: gameLength(shape.height)});
    element.setAttribute('role', 'img');
    element.setAttribute('aria-label', shape.caption);
    element.setAttribute('aria-describedby', 'history-figures');
    const point = (event) => {
      const r = element.getBoundingClientRect();
      const x = Math.floor((event.clientX - r.left) * shape.width / r.width);
      const y = Math.floor((event.clientY - r.top) * shape.height / r.height);
      this.push(`point ${x} ${y}`);
    };
    element.addEventListener('mousemove', point);
    element.addEventListener('mousedown', point);
    this.canvas = Object.create(canvas);
    this.canvas.attach(element);
    const ticks = document.createElement('div');
    ticks.className = 'ticks';
    for (const firm of shape.firms) {
      const label = document.createElement('label');
      label.className = 'choice';
      const box = document.createElement('input');
      box.type = 'checkbox';
      box.checked = firm.ticked;
      box.disabled = firm.always;
      box.dataset.name = 'Firm' + firm.company;
      box.addEventListener('change', () => this.push(`tick ${firm.company} ${box.checked ? 1 : 0}`));
      const text = document.createElement('span');
      text.textContent = firm.name;
      label.append(box, text);
      ticks.append(label);
    }
    middle.append(element, ticks);

    // The chart's figures for those who cannot see it; out of sight, not out of reach.
    this.knownFrom = shape.knownFrom;
    this.table = document.createElement('table');
    this.table.id = 'history-figures';
    this.table.className = 'offscreen';

    const row = document.createElement('div');
    row.className = 'row';
    dialogs.button(row, shape.csv, () => this.push('csv'));
    const close = dialogs.button(row, shape.close, () => this.push('close'));
    close.classList.add('default');
    dialog.addEventListener('cancel', (event) => {
      event.preventDefault();
      this.push('close');
    });
    dialog.append(pages, middle, this.table, row);
    this.dialog = dialog;
    ++dialogs.open;
    dialog.showModal();
    // Over the game window on whole device pixels, as the game's other dialogs.
    placeOverWindow(dialog);
    close.focus();
  },

  showTable(rows) {
    const table = this.table;
    table.replaceChildren();
    if (this.knownFrom) {
      const caption = document.createElement('caption');
      caption.textContent = this.knownFrom;
      table.append(caption);
    }
    rows.forEach((cells, index) => {
      const tr = document.createElement('tr');
      for (const cell of cells) {
        const td = document.createElement(index === 0 ? 'th' : 'td');
        td.textContent = cell;
        if (index === 0) td.scope = 'col';
        tr.append(td);
      }
      table.append(tr);
    });
  },

  close() {
    if (!this.dialog) return;
    this.dialog.close();
    this.dialog.remove();
    this.dialog = null;
    this.canvas = null;
    --dialogs.open;
  },

  download(name, text, type) {
    offerDownload(name, text, type + ';charset=utf-8');
  },
};
