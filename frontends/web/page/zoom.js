// The window's size in the browser: centred, and as large as fits. A whole number of device
// pixels per pixel of the game keeps every pixel sharp, so one of 2 or more is taken when it
// fits; below that the largest fractional scale that fits, unless the player asked for whole
// scales only.
import {scaleStylesheet, setScale} from './device_pixels.js';
import {tr} from './texts.js';

const wholeOnlyKey = 'volpara-whole-scales';
let natural = null;     // the window's size in pixels of the game

export function wholeScalesOnly() {
  try { return localStorage.getItem(wholeOnlyKey) === '1'; } catch { return false; }
}

// Device pixels per pixel of the game for a window of `width` x `height` in a viewport of
// `room` device pixels.
export function scaleFor(width, height, roomWidth, roomHeight, wholeOnly) {
  const fitting = Math.min(roomWidth / width, roomHeight / height);
  const whole = Math.floor(fitting);
  if (whole >= 2 || wholeOnly) return Math.max(1, whole);
  return fitting;
}

export function fit() {
  const stage = document.getElementById('stage');
  const ratio = window.devicePixelRatio || 1;
  scaleStylesheet();
  if (!natural) {
    setScale(1, 1);
    const windowElement = document.getElementById('window');
    natural = {width: windowElement.offsetWidth, height: windowElement.offsetHeight};
  }
  // The layout viewport: a phone's pinch zoom leaves it as it is.
  const room = document.documentElement;
  const roomWidth = Math.floor(room.clientWidth * ratio), roomHeight = Math.floor(room.clientHeight * ratio);
  const wholeOnly = wholeScalesOnly();
  const help = document.getElementById('help');
  const docked = help.hidden ? null : dockHelp(roomWidth, roomHeight, ratio, wholeOnly);
  const fitting = docked ? docked.scale : scaleFor(natural.width, natural.height, roomWidth, roomHeight, wholeOnly);
  const {scale, width, height} = settle(fitting, ratio);
  document.documentElement.dataset.scale = String(scale);
  // The window's corner on a whole device pixel, at least 0 when the window is larger; with
  // the help docked, the two are centred together.
  const gap = helpGap * ratio;
  const [usedWidth, usedHeight] = !docked ? [width, height]
      : docked.beside ? [width + gap + docked.width, height] : [width, height + gap + docked.height];
  const left = Math.max(0, Math.floor((roomWidth - usedWidth) / 2));
  const top = Math.max(0, Math.floor((roomHeight - usedHeight) / 2));
  stage.style.left = left / ratio + 'px';
  stage.style.top = top / ratio + 'px';
  help.classList.toggle('docked', !!docked);
  if (docked) {
    Object.assign(help.style, {
      left: (docked.beside ? left + width + gap : left) / ratio + 'px',
      top: (docked.beside ? top : top + height + gap) / ratio + 'px',
      width: docked.width / ratio + 'px',
      height: (docked.beside ? height : docked.height) / ratio + 'px',
    });
  } else {
    for (const side of ['left', 'top', 'width', 'height']) help.style[side] = '';
  }
  // Only a window held to whole scales can be larger than the browser, and then it scrolls.
  document.documentElement.classList.toggle('overflowing',
      width > roomWidth || height > roomHeight);
  // Upright, a window shown at less than three quarters of its size is too small to read.
  const turn = document.getElementById('turn-device');
  turn.textContent = tr('Bitte drehen Sie das Gerät quer, um zu spielen.');
  turn.hidden = !(room.clientHeight > room.clientWidth && scale / ratio < 0.75);
  document.dispatchEvent(new Event('volpara-fitted'));
}

// Every length rounded to whole device pixels can make the window a few pixels larger than
// the scale says: a fractional scale is lowered until it is no larger. In device pixels.
function settle(fitting, ratio) {
  const windowElement = document.getElementById('window');
  const wanted = {width: Math.round(natural.width * fitting), height: Math.round(natural.height * fitting)};
  let scale = fitting;
  for (let tries = 0; ; ++tries) {
    setScale(scale, ratio);
    const r = windowElement.getBoundingClientRect();
    const width = Math.round(r.width * ratio), height = Math.round(r.height * ratio);
    if (Number.isInteger(scale) || tries === 4 || (width <= wanted.width && height <= wanted.height)) {
      return {scale, width, height};
    }
    scale *= Math.min(wanted.width / width, wanted.height / height) - 1e-6;
  }
}

// The help beside the window or below it where the window stays readable next to it (as
// large as a phone upright would need to be turned); the side that leaves the window larger.
// In device pixels; null where there is no room, and the help takes the whole page.
const helpGap = 8, helpSmallest = {width: 360, height: 240}, helpLargest = {width: 600, height: 480};
function dockHelp(roomWidth, roomHeight, ratio, wholeOnly) {
  const gap = helpGap * ratio, least = {width: helpSmallest.width * ratio, height: helpSmallest.height * ratio};
  const beside = scaleFor(natural.width, natural.height, roomWidth - least.width - gap, roomHeight, wholeOnly);
  const below = scaleFor(natural.width, natural.height, roomWidth, roomHeight - least.height - gap, wholeOnly);
  const scale = Math.max(beside, below);
  const fits = (s, w, h) => natural.width * s <= w && natural.height * s <= h;
  if (scale / ratio < 0.75) return null;
  if (beside >= below && fits(beside, roomWidth - least.width - gap, roomHeight)) {
    const width = Math.min(helpLargest.width * ratio, roomWidth - natural.width * beside - gap);
    return {scale: beside, beside: true, width: Math.floor(width)};
  }
  if (fits(below, roomWidth, roomHeight - least.height - gap)) {
    const height = Math.min(helpLargest.height * ratio, roomHeight - natural.height * below - gap);
    return {scale: below, beside: false, height: Math.floor(height)};
  }
  return null;
}

// The player's choice beside the language switch.
function buildChoice() {
  const label = document.getElementById('whole-scales');
  const box = label.querySelector('input');
  label.querySelector('span').textContent = tr('Nur ganze Vergrößerungen');
  box.checked = wholeScalesOnly();
  box.addEventListener('change', () => {
    try { localStorage.setItem(wholeOnlyKey, box.checked ? '1' : '0'); } catch { /* this visit only */ }
    fit();
  });
}

export function keepFitted() {
  buildChoice();
  window.addEventListener('resize', fit);
  screen.orientation?.addEventListener('change', fit);
  fit();
  // The fonts can change the menu bar's height: measured again once they are in.
  document.fonts.ready.then(() => {
    natural = null;
    fit();
  });
}
