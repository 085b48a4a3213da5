// The page's own texts, for what only the browser adds, are written in German where they are
// used, as tr('...'), and translated by the catalogues in po/ like the game's (the build makes
// page_catalogue.js from them). The texts it shares with the desktop's boxes come from the
// core (boxTexts), in the language the core speaks.
import {catalogues} from './page_catalogue.js';

let catalogue = {};
export let boxTexts = null;

export function tr(german) {
  return catalogue[german] || german;
}

export function setPageLanguage(code) {
  catalogue = catalogues[code] || {};
}

export function takeBoxTexts(texts) {
  boxTexts = texts;
}

// Until the core has chosen: the first wish the page has texts for, so that a failure to start
// is told in the player's language.
export function pickPageLanguage() {
  for (const wish of languageWishes()) {
    const code = wish.split(/[-_.@]/)[0].toLowerCase();
    if (code === 'de' || code in catalogues) {
      setPageLanguage(code);
      return;
    }
  }
}

// Each language by its own name.
export const languageNames = {de: 'Deutsch', en: 'English'};

// Most wanted first: the address's ?lang=, the player's last choice, the browser's list.
export function languageWishes() {
  const wishes = [new URLSearchParams(location.search).get('lang')];
  try { wishes.push(localStorage.getItem('volpara-language')); } catch { /* no storage */ }
  wishes.push(...(navigator.languages || [navigator.language]), 'de');
  return wishes.filter((w) => typeof w === 'string' && /^[A-Za-z_@.-]{2,20}$/.test(w));
}
