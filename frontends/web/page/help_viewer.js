// The help in a panel beside the window: its pages in a frame, with "Inhalt", "Zurück" and
// "Schließen".
import {setAccessCaption} from './access_caption.js';
import {boxTexts} from './texts.js';

export const helpViewer = {
  history: [],

  init() {
    const t = boxTexts;
    document.getElementById('help-caption').textContent = t.helpCaption;
    const frame = document.getElementById('help-page');
    frame.title = t.helpCaption;
    const buttons = [['help-contents', t.helpContents, () => this.go(t.helpPages)],
      ['help-back', t.helpBack, () => this.back()],
      ['help-close', t.helpClose, () => this.close()]];
    for (const [id, caption, action] of buttons) {
      const button = document.getElementById(id);
      setAccessCaption(button, caption);
      button.addEventListener('click', action);
    }
    frame.addEventListener('load', () => {
      let here = '';
      try { here = frame.contentWindow.location.href; } catch { /* another site */ }
      if (here && here !== this.history[this.history.length - 1]) this.history.push(here);
      document.getElementById('help-back').disabled = this.history.length < 2;
    });
  },

  // The first of the pages that is there.
  async go(pages) {
    const frame = document.getElementById('help-page');
    const exists = async (url) => {
      try { return (await fetch(url, {method: 'HEAD'})).ok; } catch { return false; }
    };
    let found = null;
    for (const page of [].concat(pages)) {
      if (await exists(page)) { found = page; break; }
    }
    if (found) {
      frame.removeAttribute('srcdoc');
      frame.src = found;
    } else {
      const p = document.createElement('p');
      p.textContent = boxTexts.helpMissing;
      frame.srcdoc = p.outerHTML;
    }
  },

  back() {
    if (this.history.length < 2) return;
    this.history.pop();
    this.go(this.history[this.history.length - 1]);
  },

  show() {
    const panel = document.getElementById('help');
    this.history = [];
    this.go(boxTexts.helpPages);
    panel.hidden = false;
    document.getElementById('help-contents').focus();
  },

  close() {
    document.getElementById('help').hidden = true;
  },
};
