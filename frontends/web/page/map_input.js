// Presses on the map: the mouse's buttons as they are, and by touch a tap for the left button
// and a long press, or a second finger while the first rests, for the right one (a city's
// figures). Two taps in quick succession are a double click, as two clicks are.
import {audio} from './audio.js';
import {game} from './game.js';
import {menuBar} from './menu_bar.js';

const longPressMs = 500;
const doubleTapMs = 400;

export function listenOnMap(map, surfaceSize) {
  const pointOf = (event) => {
    const size = surfaceSize();
    if (!size) return null;
    const r = map.getBoundingClientRect();
    return [Math.floor((event.clientX - r.left) * size.surfaceWidth / r.width),
      Math.floor((event.clientY - r.top) * size.surfaceHeight / r.height)];
  };
  const press = (button, double, point) => {
    menuBar.close(false);
    if (point) game.call('volpara_mouse', [button, double ? 1 : 0, ...point]);
  };

  map.addEventListener('mousedown', (event) => {
    if (event.button > 2) return;
    event.preventDefault();
    // The second press of a double click comes as the double click, as on the desktop.
    press(event.button, event.detail === 2, pointOf(event));
  });
  map.addEventListener('contextmenu', (event) => event.preventDefault());

  let touch = null;       // the finger that rests on the map, until it is a press
  let lastTap = 0;
  const forget = () => {
    if (touch) clearTimeout(touch.timer);
    touch = null;
  };
  map.addEventListener('pointerdown', (event) => {
    if (event.pointerType !== 'touch') return;
    // No mouse events follow: the press is made here.
    event.preventDefault();
    audio.allow();
    if (touch) {
      const point = touch.point;
      forget();
      press(2, false, point);
      return;
    }
    const point = pointOf(event);
    touch = {point, timer: setTimeout(() => { forget(); press(2, false, point); }, longPressMs)};
  });
  map.addEventListener('pointerup', (event) => {
    if (event.pointerType !== 'touch' || !touch) return;
    const point = touch.point;
    forget();
    const now = performance.now();
    press(0, now - lastTap < doubleTapMs, point);
    lastTap = now;
  });
  map.addEventListener('pointercancel', forget);
}
