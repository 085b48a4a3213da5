// Beside the window, a switch to the game's other languages; a change starts the program
// anew in the chosen one.
import {languageNames, setPageLanguage, tr} from './texts.js';

export function takeLanguage(chosen, available) {
  setPageLanguage(chosen);
  document.documentElement.lang = chosen;
  const group = document.getElementById('languages');
  group.hidden = available.length < 2;
  group.setAttribute('aria-label', tr('Sprache'));
  group.replaceChildren(...available.map((code) => {
    const button = document.createElement('button');
    button.type = 'button';
    button.lang = code;
    button.textContent = languageNames[code] || code;
    button.setAttribute('aria-pressed', String(code === chosen));
    button.addEventListener('click', () => {
      if (code === chosen) return;
      try { localStorage.setItem('volpara-language', code); } catch { /* asked again */ }
      const url = new URL(location.href);
      url.searchParams.set('lang', code);
      location.href = url.href;
    });
    return button;
  }));
}
