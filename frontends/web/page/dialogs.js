// Modal dialogs of the page: the game's message boxes, its four dialogs drawn from the core's
// layout tables, and the page's own open and save dialog. Each returns a promise that settles
// when the player answers; the game's stack waits for it meanwhile.
import {plainCaption, setAccessCaption} from './access_caption.js';
import {canvas} from './canvas.js';
import {gameLength, placeBox} from './device_pixels.js';

// Centred over the game window, on whole device pixels, and never outside the browser window.
export function placeOverWindow(dialog) {
  const ratio = window.devicePixelRatio || 1;
  const snap = (v) => Math.round(v * ratio) / ratio;
  const room = document.documentElement;
  const game = document.getElementById('window').getBoundingClientRect();
  Object.assign(dialog.style, {margin: '0', inset: 'auto', left: '0px', top: '0px'});
  const origin = dialog.getBoundingClientRect();
  const place = (start, size, own, limit) =>
    snap(Math.max(0, Math.min(start + (size - own) / 2, limit - own)));
  const left = place(game.left, game.width, origin.width, room.clientWidth);
  const top = place(game.top, game.height, origin.height, room.clientHeight);
  dialog.style.left = left - origin.left + 'px';
  dialog.style.top = top - origin.top + 'px';
}

document.addEventListener('volpara-fitted', () => {
  for (const dialog of document.querySelectorAll('dialog[open]')) placeOverWindow(dialog);
});

// A button's caption centred as a button centres it, but from a whole pixel: at a whole scale
// it stays sharp. `width` where the layout fixes it, else the row's rule: 75 pixels at least,
// 8 on either side of the caption.
export function sharpCaption(button, caption, width = 0) {
  const text = canvas.exactTextWidth(plainCaption(caption));
  const box = width || Math.max(75, Math.ceil(text) + 16);
  Object.assign(button.style, {width: gameLength(box), textAlign: 'left', whiteSpace: 'nowrap',
    paddingLeft: gameLength(Math.max(0, Math.floor((box - text) / 2))), paddingRight: '0'});
}

export const dialogs = {
  open: 0,           // modal dialogs showing
  modeless: {},      // name -> the one element of a modeless dialog
  onAnnounce: null,

  frame(caption, labelId) {
    const dialog = document.createElement('dialog');
    dialog.className = 'frame box';
    const title = document.createElement('div');
    title.className = 'titlebar';
    title.id = labelId;
    title.textContent = caption;
    dialog.append(title);
    dialog.setAttribute('aria-labelledby', labelId);
    document.body.append(dialog);
    return dialog;
  },

  // Shows `dialog` modally until `settle` is called; Esc presses `escape` when there is one.
  modal(dialog, escape, first) {
    return new Promise((resolve) => {
      const keys = new Map();
      for (const button of dialog.querySelectorAll('button[data-key]')) keys.set(button.dataset.key, button);
      dialog.addEventListener('cancel', (event) => {
        event.preventDefault();
        if (escape) escape.click();
      });
      dialog.addEventListener('keydown', (event) => {
        const inText = event.target instanceof HTMLInputElement && event.target.type === 'text';
        const key = event.key.toLowerCase();
        if ((event.altKey || !inText) && keys.has(key) && !event.ctrlKey) {
          event.preventDefault();
          keys.get(key).click();
        } else if (event.key === 'Enter' && !(event.target instanceof HTMLButtonElement)) {
          const ok = dialog.querySelector('button.default');
          if (ok) { event.preventDefault(); ok.click(); }
        }
      });
      dialog.settle = (value) => {
        dialog.close();
        dialog.remove();
        --this.open;
        resolve(value);
      };
      ++this.open;
      dialog.showModal();
      placeOverWindow(dialog);
      if (first) first.focus();
    });
  },

  button(parent, caption, onClick) {
    const button = document.createElement('button');
    button.type = 'button';
    const key = setAccessCaption(button, caption);
    if (key) button.dataset.key = key;
    if (parent.classList.contains('row')) sharpCaption(button, caption);
    button.addEventListener('click', onClick);
    parent.append(button);
    return button;
  },

  // A message box: its icon, text and buttons; resolves with the index of the button pressed.
  // The first button is the default unless `defaultButton` says otherwise; Esc presses the
  // last.
  messageBox(shape) {
    const named = shape.caption.trim() !== '';
    const dialog = this.frame(named ? shape.caption : '\u00a0', 'box-caption');
    dialog.setAttribute('role', 'alertdialog');
    // A box with no caption is named by what it says, not announced as a blank.
    if (!named) {
      dialog.removeAttribute('aria-labelledby');
      dialog.setAttribute('aria-label', shape.text);
    }
    const body = document.createElement('div');
    body.className = 'message';
    const icon = document.createElement('div');
    icon.className = 'icon ' + shape.icon;
    icon.setAttribute('aria-hidden', 'true');
    const text = document.createElement('div');
    text.className = 'text';
    text.id = 'box-text';
    text.textContent = shape.text;
    dialog.setAttribute('aria-describedby', 'box-text');
    body.append(icon, text);
    const row = document.createElement('div');
    row.className = 'row';
    const buttons = shape.buttons.map((caption, index) =>
        this.button(row, caption, () => dialog.settle(index)));
    const first = buttons[shape.defaultButton || 0];
    first.classList.add('default');
    dialog.append(body, row);
    if (this.onAnnounce) this.onAnnounce(shape.text);
    return this.modal(dialog, buttons[buttons.length - 1], first);
  },

  // The text of the label nearest to the left of or above `item`: the name a screen reader
  // gives a line that has no caption of its own.
  labelFor(item, labels) {
    let best = null, bestDistance = Infinity;
    for (const label of labels) {
      const right = label.right !== undefined ? label.right : label.left + canvas.textWidth(label.text);
      const sameRow = label.top + 13 > item.top && label.top < item.top + Math.max(item.height, 13);
      const left = sameRow && right <= item.left + 2;
      const above = label.top < item.top && label.left <= item.left + item.width && right > item.left;
      if (!left && !above) continue;
      const distance = left ? item.left - right : (item.top - label.top) * 4 + Math.abs(item.left - label.left);
      if (distance < bestDistance) { best = label; bestDistance = distance; }
    }
    return best ? best.text.replace(/:$/, '') : '';
  },

  // A figure in a table of fields belongs to the row whose first field names it (a firm in
  // the standings): ", Protz & Söhne" after its column's heading.
  rowOf(item, items) {
    if (item.kind !== 'field') return '';
    const head = items.filter((i) => i.kind === 'field' && i.top === item.top && i.left < item.left)
        .sort((a, b) => a.left - b.left)[0];
    return head && head.text.trim() ? ', ' + head.text.trim() : '';
  },

  // One of the game's dialogs from its layout. Resolves with "accepted" or "refused" and a
  // "name=value" line for each edit, radio button and check box.
  run(shape) {
    if (!shape.modal && this.modeless[shape.caption] && this.modeless[shape.caption].open) {
      this.modeless[shape.caption].focus();
      return Promise.resolve('accepted');
    }
    const dialog = this.frame(shape.caption, 'dialog-caption-' + shape.caption.replace(/\W/g, ''));
    const body = document.createElement('div');
    body.className = 'layout';
    Object.assign(body.style, {width: gameLength(shape.width), height: gameLength(shape.height)});
    dialog.append(body);
    const labels = shape.items.filter((i) => i.kind === 'label' || i.kind === 'group');
    const inputs = [];
    let ok = null, cancel = null, firstEdit = null;
    for (const item of shape.items) {
      let element;
      const place = (el) => placeBox(el, {left: item.left, top: item.top,
        width: item.width || undefined, height: item.height || undefined});
      switch (item.kind) {
        case 'bevel':
        case 'group':
          element = document.createElement('div');
          element.className = item.kind;
          if (item.kind === 'group') {
            const legend = document.createElement('span');
            legend.className = 'legend';
            legend.textContent = item.text;
            element.append(legend);
            element.setAttribute('role', 'group');
            element.setAttribute('aria-label', item.text);
          }
          break;
        case 'label':
          element = document.createElement('span');
          element.className = 'label';
          element.textContent = item.text;
          break;
        case 'field':
        case 'edit':
          element = document.createElement('input');
          element.type = 'text';
          element.className = item.kind;
          element.value = item.text;
          element.disabled = !item.enabled;
          element.setAttribute('aria-label', this.labelFor(item, labels) + this.rowOf(item, shape.items));
          if (item.kind === 'field') {
            element.readOnly = true;
            element.tabIndex = -1;
          } else {
            if (item.maxChars > 0) element.maxLength = item.maxChars;
            inputs.push([item.name, () => element.value]);
            if (!firstEdit && !element.disabled) firstEdit = element;
          }
          break;
        case 'radio':
        case 'check': {
          element = document.createElement('label');
          element.className = 'choice';
          const box = document.createElement('input');
          box.type = item.kind === 'radio' ? 'radio' : 'checkbox';
          box.name = item.kind === 'radio' ? 'choice-' + shape.caption : item.name;
          box.checked = item.checked;
          // A network game's "2-Spieler-Modus" is ticked for good.
          box.disabled = item.enabled === false;
          box.dataset.name = item.name;
          const text = document.createElement('span');
          text.textContent = item.text;
          element.append(box, text);
          inputs.push([item.name, () => (box.checked ? '1' : '0')]);
          break;
        }
        case 'ok':
        case 'cancel':
          element = document.createElement('button');
          element.type = 'button';
          setAccessCaption(element, item.text);
          sharpCaption(element, item.text, item.width || 75);
          if (item.kind === 'ok') { ok = element; element.classList.add('default'); }
          else cancel = element;
          element.addEventListener('click', () => {
            const lines = [item.kind === 'ok' ? 'accepted' : 'refused'];
            for (const [name, value] of inputs) lines.push(name + '=' + value().replace(/\n/g, ' '));
            if (shape.modal) dialog.settle(lines.join('\n'));
            else dialog.close();
          });
          break;
        default:
          continue;
      }
      element.dataset.name = item.name;
      place(element);
      body.append(element);
    }
    // A field that a tick opens ("2-Spieler-Modus" the second name) follows its box.
    for (const item of shape.items.filter((i) => i.openedBy)) {
      const box = body.querySelector(`input[data-name="${item.openedBy}"]`);
      const field = body.querySelector(`input[data-name="${item.name}"]`);
      if (box && field) box.addEventListener('change', () => { field.disabled = !box.checked; });
    }
    if (!shape.modal) {
      this.modeless[shape.caption] = dialog;
      dialog.classList.add('modeless');
      dialog.addEventListener('keydown', (event) => {
        if (event.key === 'Enter' && ok) { event.preventDefault(); ok.click(); }
        if (event.key === 'Escape' && (cancel || ok)) { event.preventDefault(); (cancel || ok).click(); }
      });
      // Escape closes it as its own button does.
      dialog.addEventListener('cancel', (event) => {
        event.preventDefault();
        (cancel || ok)?.click();
      });
      dialog.show();
      placeOverWindow(dialog);
      if (ok) ok.focus();
      return Promise.resolve('accepted');
    }
    // Escape is "Abbrechen", or "OK" where that is the only way out.
    return this.modal(dialog, cancel || ok, firstEdit || ok);
  },
};
