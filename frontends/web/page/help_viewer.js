// The help in a panel beside the window: its pages in a frame, with "Inhalt", "Zurück" and
// "Schließen".
import {setAccessCaption} from './access_caption.js';
import {boxTexts} from './texts.js';
import {fit} from './zoom.js';

export const helpViewer = {
  history: [],
  focusBefore: null,    // what had the focus when the help opened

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
    const panel = document.getElementById('help');
    panel.addEventListener('keydown', (event) => this.key(event));
    frame.addEventListener('load', () => {
      let here = '';
      try {
        here = frame.contentWindow.location.href;
        // The page's keys reach the window from inside the frame too.
        frame.contentDocument.addEventListener('keydown', (event) => this.key(event));
      } catch { /* another site */ }
      if (here && here !== this.history[this.history.length - 1]) this.history.push(here);
      document.getElementById('help-back').disabled = this.history.length < 2;
    });
  },

  // The first of the pages that is there.
  async go(pages) {
    const frame = document.getElementById('help-page');
    // Read to its end: a request left unread (or a HEAD) is cancelled, and the browser logs it.
    const exists = async (url) => {
      try {
        const response = await fetch(url);
        await response.arrayBuffer();
        return response.ok;
      } catch {
        return false;
      }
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

  // Escape closes the help; Alt with a menu's key and F10 go to the window's menu bar, also
  // from inside the frame.
  key(event) {
    if (event.key === 'Escape') {
      event.preventDefault();
      this.close();
    } else if (event.view !== window && (event.key === 'F10' || (event.altKey && !event.ctrlKey))) {
      const forwarded = new KeyboardEvent('keydown', {key: event.key, altKey: event.altKey, bubbles: true, cancelable: true});
      document.dispatchEvent(forwarded);
      if (forwarded.defaultPrevented) event.preventDefault();
    }
  },

  show() {
    const panel = document.getElementById('help');
    this.history = [];
    this.go(boxTexts.helpPages);
    if (panel.hidden) this.focusBefore = document.activeElement;
    panel.hidden = false;
    fit();
    document.getElementById('help-contents').focus();
  },

  close() {
    const panel = document.getElementById('help');
    if (panel.hidden) return;
    const hadFocus = panel.contains(document.activeElement) || document.activeElement === document.body;
    panel.hidden = true;
    fit();
    const back = this.focusBefore;
    this.focusBefore = null;
    if (hadFocus && back && back.isConnected && !back.hidden && back.focus) back.focus();
  },
};
