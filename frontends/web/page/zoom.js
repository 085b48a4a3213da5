// The window's size in the browser: centred, and as large as fits. A whole number of device
// pixels per pixel of the game keeps every pixel sharp, so one of 2 or more is taken when it
// fits; below that the largest fractional scale that fits, unless the player asked for whole
// scales only.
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
  if (!natural) {
    document.documentElement.style.setProperty('--zoom', '1');
    const windowElement = document.getElementById('window');
    natural = {width: windowElement.offsetWidth, height: windowElement.offsetHeight};
  }
  // The layout viewport: a phone's pinch zoom leaves it as it is.
  const room = document.documentElement;
  const roomWidth = Math.floor(room.clientWidth * ratio), roomHeight = Math.floor(room.clientHeight * ratio);
  const scale = scaleFor(natural.width, natural.height, roomWidth, roomHeight, wholeScalesOnly());
  document.documentElement.style.setProperty('--zoom', String(scale / ratio));
  document.documentElement.dataset.scale = String(scale);
  // The window's corner on a whole device pixel, at least 0 when the window is larger.
  const left = Math.max(0, Math.floor((roomWidth - natural.width * scale) / 2));
  const top = Math.max(0, Math.floor((roomHeight - natural.height * scale) / 2));
  stage.style.left = left / ratio + 'px';
  stage.style.top = top / ratio + 'px';
  // Only a window held to whole scales can be larger than the browser, and then it scrolls.
  document.documentElement.classList.toggle('overflowing',
      natural.width * scale > roomWidth || natural.height * scale > roomHeight);
  // Upright, a window shown at less than three quarters of its size is too small to read.
  const turn = document.getElementById('turn-device');
  turn.textContent = tr('Bitte drehen Sie das Gerät quer, um zu spielen.');
  turn.hidden = !(room.clientHeight > room.clientWidth && scale / ratio < 0.75);
  document.dispatchEvent(new Event('volpara-fitted'));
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
