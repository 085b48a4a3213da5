// The window in whole device pixels at every scale. Its stylesheet and the places the scripts
// give its elements are written in pixels of the game; shown, every length becomes a whole
// number of device pixels (and a line at least one), so that at a fractional scale bevels and
// text land on the device's pixels as the map's do. Two properties of the root hold the scale:
// --u, CSS pixels per pixel of the game, and --d, one device pixel in CSS pixels. A part that
// is the browser's own text (the help) sets --u to 1.

// A length of `n` pixels of the game.
export function gameLength(n) {
  const rounded = `round(calc(${n}px * var(--u)), var(--d))`;
  if (n > 0) return `max(var(--d), ${rounded})`;
  return n < 0 ? `min(calc(-1 * var(--d)), ${rounded})` : rounded;
}

// The extent from `start` to `start + size` in pixels of the game: both edges rounded, so that
// boxes side by side stay side by side.
export function gameSpan(start, size) {
  const edge = (v) => `round(calc(${v}px * var(--u)), var(--d))`;
  return `max(${size > 0 ? 'var(--d)' : '0px'}, calc(${edge(start + size)} - ${edge(start)}))`;
}

// An element's box from pixels of the game, against its parent's corner.
export function placeBox(element, {left, top, width, height}) {
  Object.assign(element.style, {left: gameLength(left), top: gameLength(top)});
  if (width !== undefined) element.style.width = gameSpan(left, width);
  if (height !== undefined) element.style.height = gameSpan(top, height);
}

// The stylesheet as written, its lengths in the form above. Done once: a new scale changes
// only the two properties.
export function scaleStylesheet() {
  const link = document.querySelector('link[rel="stylesheet"][href$="volpara.css"]');
  if (!link || !link.sheet || document.getElementById('device-pixels')) return;
  const lengths = /(-?(?:\d+\.?\d*|\.\d+))px\b/g;
  const scaled = Array.from(link.sheet.cssRules, (rule) => rule.cssText)
      .join('\n')
      // A picture's address keeps its text.
      .split(/(url\([^)]*\))/)
      .map((part, i) => (i % 2 ? part : part.replace(lengths, (_, n) => gameLength(Number(n)))))
      .join('');
  const style = document.createElement('style');
  style.id = 'device-pixels';
  style.textContent = scaled;
  link.after(style);
  link.sheet.disabled = true;
}

export function setScale(devicePixelsPerPixel, ratio) {
  const root = document.documentElement.style;
  root.setProperty('--u', String(devicePixelsPerPixel / ratio));
  root.setProperty('--d', 1 / ratio + 'px');
}

// A box sized by its text (a menu's title, a label, a caption) has a width of whole device
// pixels only by chance: it is made up to one pixel wider where it is not, innermost boxes
// first, so that the boxes around it follow. A box centred in a row or a line of another
// height then starts between two device pixels: it is moved onto the nearest, as
// position: relative moves it, without moving its neighbours.
const sizedByText = [
  '#titlebar > :not(#caption)', '#page-options > *', '#languages > *', '#whole-scales > *',
  '.menu-title', '.popup', '.popup .item > span', 'dialog .label', 'dialog .legend',
  'dialog .choice > span', 'dialog .message .text', 'dialog .row button', 'dialog .titlebar > *',
  'dialog.files .file-body > *', 'dialog.online-links .links > *', '#history .pages button',
  '#history .ticks .choice > span', '#cities button',
].join(',');
const widened = new Set(), moved = new Set();

// Layout keeps lengths in 64ths of a CSS pixel. Where a device pixel is not a number of them
// (0.8 CSS pixels at 1.25), lengths in a row miss its edge by hundredths, and painting snaps
// them; elsewhere an edge is met exactly.
const slackFor = (ratio) => (Number.isInteger(64 / ratio) ? 0.01 : 0.2);
const offGrid = (v, ratio, within = slackFor(ratio)) => Math.abs(v * ratio - Math.round(v * ratio)) > within;

// The boxes of the window and of the dialogs that are laid out in the flow: neither placed by
// the scripts nor a run of text.
function flowBoxes() {
  const roots = [document.getElementById('window'), ...document.querySelectorAll('dialog[open]')];
  const boxes = [];
  for (const root of roots) {
    if (!root) continue;
    for (const element of root.querySelectorAll('*')) {
      // The strip's controls are placed by the scripts, and what is in them is theirs.
      if (element.parentElement.closest('#client')) continue;
      if (element.getClientRects().length === 0) continue;
      const style = getComputedStyle(element);
      if (style.display === 'inline' || style.position === 'absolute' || style.position === 'fixed') continue;
      boxes.push(element);
    }
  }
  return boxes;
}

// Outermost first or innermost first, of the elements of `list`.
const outermost = (list) => list.filter((e) => !list.some((other) => other !== e && other.contains(e)));
const innermost = (list) => list.filter((e) => !list.some((other) => other !== e && e.contains(other)));

export function snapToDevicePixels() {
  const ratio = window.devicePixelRatio || 1;
  // What the last time set, undone: only that.
  for (const element of widened) element.style.minWidth = '';
  for (const element of moved) Object.assign(element.style, {position: '', left: '', top: ''});
  widened.clear();
  moved.clear();
  const texts = Array.from(document.querySelectorAll(sizedByText))
      .filter((e) => !e.closest('#help') && e.getClientRects().length > 0);
  // A few rounds: an outer box is measured again once the boxes in it are whole.
  for (let round = 0; round < 4; ++round) {
    const found = innermost(texts.filter((e) => offGrid(e.getBoundingClientRect().width, ratio, 0.01)));
    if (found.length === 0) break;
    const widths = found.map((e) => {
      const style = getComputedStyle(e);
      const extra = style.boxSizing === 'border-box' ? 0
        : parseFloat(style.paddingLeft) + parseFloat(style.paddingRight) +
          parseFloat(style.borderLeftWidth) + parseFloat(style.borderRightWidth);
      return Math.ceil(e.getBoundingClientRect().width * ratio) / ratio - extra;
    });
    found.forEach((e, i) => {
      e.style.minWidth = widths[i] + 'px';
      widened.add(e);
    });
  }
  const boxes = flowBoxes();
  for (let round = 0; round < 6; ++round) {
    const found = outermost(boxes.filter((e) => {
      const r = e.getBoundingClientRect();
      return offGrid(r.left, ratio) || offGrid(r.top, ratio);
    }));
    if (found.length === 0) break;
    const moves = found.map((e) => {
      const r = e.getBoundingClientRect();
      const back = (v) => (Math.round(v * ratio) - v * ratio) / ratio;
      const style = getComputedStyle(e);
      const own = (side) => (style.position === 'relative' ? parseFloat(style[side]) || 0 : 0);
      return {left: own('left') + back(r.left), top: own('top') + back(r.top)};
    });
    found.forEach((e, i) => {
      Object.assign(e.style, {position: 'relative', left: moves[i].left + 'px', top: moves[i].top + 'px'});
      moved.add(e);
    });
  }
}

// Again after anything shows, opens or changes its text, before it is painted.
export function keepSnapped() {
  let pending = false;
  const later = () => {
    if (pending) return;
    pending = true;
    requestAnimationFrame(() => {
      pending = false;
      snapToDevicePixels();
    });
  };
  // The strip's controls have their sizes from the core, the caption the title bar's, and what
  // only a screen reader reads is not shown: a month's changes there cost no pass.
  const shown = (record) => {
    // An attribute set again to the value it had (hidden = true on a hidden element) changes
    // nothing.
    if (record.type === 'attributes' && record.oldValue === record.target.getAttribute(record.attributeName)) return false;
    const element = record.target.nodeType === Node.ELEMENT_NODE ? record.target : record.target.parentElement;
    return !element || !element.closest('#client, #caption, #announce, .unseen');
  };
  new MutationObserver((records) => {
    if (records.some(shown)) later();
  }).observe(document.body, {subtree: true, childList: true,
    characterData: true, attributes: true, attributeOldValue: true, attributeFilter: ['hidden', 'open', 'class']});
  document.addEventListener('volpara-fitted', later);
  document.fonts.ready.then(later);
}
