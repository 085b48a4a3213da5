// The network game in the page: the button "Über das Netz spielen" when the page came from a
// volpara-server, the WebSocket the core's online game talks through, the links of a new
// game, the line that says whose turn it is, and the word when the turn comes.
import {audio} from './audio.js';
import {core} from './core.js';
import {dialogs} from './dialogs.js';
import {game} from './game.js';
import {strip} from './mirror.js';
import {boxTexts, tr} from './texts.js';

// The server's paths beside the page, so that a page served below a path keeps working.
const serverInfoUrl = () => new URL('api/server', location.href).href;
function socketUrl() {
  const url = new URL('ws', location.href);
  url.protocol = location.protocol === 'https:' ? 'wss:' : 'ws:';
  url.hash = '';
  url.search = '';
  return url.href;
}
const linkTo = (fragment) => {
  const url = new URL(location.href);
  url.search = '';
  url.hash = fragment;
  return url.href;
};

// The browser's WebSocket for the core. Its events wait while a handler runs (a dialog may
// have suspended the core) and reach the core one at a time in their order.
const net = {
  socket: null,
  queue: [],
  wakeTimer: null,
  generation: 0,        // of the socket: nothing of an earlier one reaches the core

  open(url) {
    this.drop();
    ++this.generation;
    let socket;
    try {
      socket = new WebSocket(url);
    } catch {
      this.deliver(['closed']);
      return;
    }
    this.socket = socket;
    socket.onopen = () => { if (this.socket === socket) this.deliver(['opened']); };
    socket.onmessage = (event) => {
      if (this.socket === socket && typeof event.data === 'string') this.deliver(['message', event.data]);
    };
    socket.onclose = () => {
      if (this.socket !== socket) return;
      this.socket = null;
      this.deliver(['closed']);
    };
  },
  // Forgets the socket without a word to the core: it opens a new one.
  drop() {
    if (!this.socket) return;
    const old = this.socket;
    this.socket = null;
    old.onopen = old.onmessage = old.onclose = null;
    try { old.close(); } catch { /* already closed */ }
  },
  send(text) {
    if (this.socket && this.socket.readyState === WebSocket.OPEN) this.socket.send(text);
  },
  close() {
    if (!this.socket) return;
    this.drop();
    this.deliver(['closed']);
  },
  wakeAfter(ms) {
    clearTimeout(this.wakeTimer);
    this.wakeTimer = ms >= 0 ? setTimeout(() => this.deliver(['wake']), ms) : null;
  },

  deliver(event) {
    this.queue.push([this.generation, ...event]);
    // Not from inside the core's own call: the core hears of it once that has returned.
    setTimeout(() => this.drain(), 0);
  },
  drain() {
    while (this.queue.length > 0 && !game.busy) {
      const [generation, kind, text] = this.queue.shift();
      // A wake belongs to no socket; the rest only to the one open now.
      if (kind !== 'wake' && generation !== this.generation) continue;
      if (kind === 'opened') core._volpara_net_opened();
      else if (kind === 'closed') core._volpara_net_closed();
      else if (kind === 'wake') core._volpara_net_wake();
      else core.ccall('volpara_net_message', null, ['string'], [text]);
    }
  },
};

export const online = {
  net,
  state: {active: false},
  links: null,          // {own, other}: the fragments of a game made here
  available: false,     // the page came from a server

  // Asks the server beside the page; a plain static folder answers no such JSON.
  async probe() {
    try {
      const response = await fetch(serverInfoUrl(), {cache: 'no-store'});
      const info = response.ok ? await response.json() : null;
      this.available = !!info && info.server === 'volpara-server' && info.protocol === 1;
    } catch {
      this.available = false;
    }
    this.showButtons();
    return this.available;
  },

  // Once the game runs: a link in the address takes its seat, also one typed into the address
  // of the running page.
  start() {
    game.afterCall = () => net.drain();
    this.openLink();
    window.addEventListener('hashchange', () => this.openLink());
    // A browser asks the player only on a click of theirs: the first one in a network game.
    document.addEventListener('pointerdown', () => { if (this.state.active) this.askForNotifications(); }, true);
    this.probe();
  },

  async openLink() {
    if (location.hash.includes('game=')) {
      const joined = await game.call('volpara_online_join', [socketUrl(), location.hash], ['string', 'string']);
      if (joined === 0) {
        dialogs.messageBox({icon: 'warning', caption: tr('Spiel über das Netz'),
          text: tr('Dieser Link ist unvollständig oder beschädigt und öffnet kein Spiel.'), buttons: [boxTexts.ok]});
      }
      const links = this.keptLinks(new URLSearchParams(location.hash.slice(1)).get('game'));
      // Only for the seat that made the game.
      this.links = links && links.own === location.hash.slice(1) ? links : null;
    }
  },

  // The links of a game made on this device, kept for as long as the browser keeps the page's
  // storage: player one may have to pass player two's on again.
  keepLinks(links) {
    const game = new URLSearchParams(links.own).get('game');
    try { localStorage.setItem('volpara-online-' + game, JSON.stringify(links)); } catch { /* for now only */ }
  },
  keptLinks(game) {
    try {
      const links = JSON.parse(localStorage.getItem('volpara-online-' + game));
      return links && typeof links.own === 'string' && typeof links.other === 'string' ? links : null;
    } catch {
      return null;
    }
  },

  showButtons() {
    const play = document.getElementById('online-play');
    play.textContent = tr('Über das Netz spielen');
    play.hidden = !this.available || this.state.active;
    play.onclick = () => {
      this.askForNotifications();
      game.call('volpara_online_create', [socketUrl()], ['string']);
    };
    const links = document.getElementById('online-links');
    links.textContent = tr('Links');
    links.onclick = () => this.showLinks();
    links.hidden = !(this.state.active && this.links);
  },

  // The browser's notification when the turn comes, if the player allows it once.
  askForNotifications() {
    if (typeof Notification === 'undefined' || Notification.permission !== 'default') return;
    try { Notification.requestPermission().catch(() => {}); } catch { /* an old browser */ }
  },

  // After every mirror: the status line, and no input to the strip out of turn.
  mirror(state) {
    const was = this.state;
    this.state = state.online;
    const status = document.getElementById('online-status');
    status.hidden = !this.state.active;
    if (status.textContent !== this.state.status) {
      status.textContent = this.state.status;
      // Cut short where the title bar is narrow: the whole line when pointed at.
      status.title = this.state.status;
    }
    status.dataset.phase = this.state.phase;
    const blocked = this.state.active && !this.state.mayAct;
    for (const element of strip.controls) {
      if (element.disabled !== blocked) element.disabled = blocked;
    }
    document.getElementById('client').classList.toggle('waiting', blocked);
    document.getElementById('online-links').hidden = !(this.state.active && this.links);
    // A further network game only from a game at one screen: "Neu" asks before it leaves this.
    document.getElementById('online-play').hidden = !this.available || this.state.active;
    // The game's language is fixed while it is played over the network.
    document.getElementById('languages').classList.toggle('unseen', this.state.active);
    this.captionMark(this.state.active && this.state.myTurn && this.state.mayAct);
    // The game's language is the device's while it plays: the page follows it once.
    if (this.state.active && this.state.language && was.language && this.state.language !== was.language) {
      this.reloadIn(this.state.language);
    }
  },

  reloadIn(code) {
    try { localStorage.setItem('volpara-language', code); } catch { /* asked again */ }
    const url = new URL(location.href);
    url.searchParams.set('lang', code);
    game.running = false;
    location.replace(url.href);
  },

  captionMark(mine) {
    const mark = mine ? tr('Sie sind am Zug') + ' – ' : '';
    const title = mark + game.caption;
    if (document.title !== title) document.title = title;
    document.getElementById('caption').dataset.turn = mine ? 'mine' : '';
  },

  // The core made the game: the address becomes player one's link, and both are shown.
  created(links) {
    this.links = links;
    this.keepLinks(links);
    history.replaceState(null, '', linkTo(links.own));
    this.showLinks();
  },

  left() {
    this.links = null;
    const url = new URL(location.href);
    url.hash = '';
    history.replaceState(null, '', url.href);
  },

  turnArrived() {
    this.chime();
    game.announce(tr('Sie sind am Zug.'));
    if (typeof Notification !== 'undefined' && Notification.permission === 'granted' && document.hidden) {
      try {
        new Notification('VOLPARA!', {body: tr('Sie sind am Zug.'), icon: 'pictures/icon.png', tag: 'volpara-turn'});
      } catch { /* not offered here */ }
    }
  },

  // Two short tones, played where the browser already lets the page sound.
  chime() {
    const context = audio.context;
    if (!this.state.sound || !context || context.state !== 'running') return;
    const start = context.currentTime;
    [660, 880].forEach((frequency, i) => {
      const tone = context.createOscillator();
      const volume = context.createGain();
      tone.frequency.value = frequency;
      volume.gain.setValueAtTime(0.15, start + i * 0.15);
      volume.gain.exponentialRampToValueAtTime(0.001, start + i * 0.15 + 0.14);
      tone.connect(volume).connect(context.destination);
      tone.start(start + i * 0.15);
      tone.stop(start + i * 0.15 + 0.15);
    });
  },

  // The links of a game made here: player two's to pass on, the player's own to come back.
  showLinks() {
    if (!this.links) return;
    const dialog = dialogs.frame(tr('Spiel über das Netz'), 'online-caption');
    dialog.classList.add('online-links');
    const body = document.createElement('div');
    body.className = 'links';
    const row = (label, fragment, share) => {
      const caption = document.createElement('label');
      caption.textContent = label;
      const field = document.createElement('input');
      field.type = 'text';
      field.readOnly = true;
      field.value = linkTo(fragment);
      field.dataset.link = share ? 'other' : 'own';
      caption.append(field);
      const buttons = document.createElement('div');
      buttons.className = 'row';
      dialogs.button(buttons, tr('Kopieren'), () => {
        field.select();
        // Outside a secure context (a server on the local network by plain http) the browser
        // offers no clipboard API; the selected field still copies the old way.
        if (navigator.clipboard) navigator.clipboard.writeText(field.value).catch(() => {});
        else document.execCommand('copy');
      });
      if (share && navigator.share) {
        dialogs.button(buttons, tr('Teilen'), () => {
          navigator.share({title: 'VOLPARA!', url: field.value}).catch(() => {});
        });
      }
      body.append(caption, buttons);
    };
    const note = document.createElement('p');
    note.textContent = tr('Schicken Sie Spieler 2 diesen Link. Wer ihn hat, spielt dessen Firma.');
    body.append(note);
    row(tr('Link für Spieler 2:'), this.links.other, true);
    row(tr('Ihr eigener Link, um später weiterzuspielen:'), this.links.own, false);
    const close = document.createElement('div');
    close.className = 'row';
    const ok = dialogs.button(close, tr('Schließen'), () => dialog.settle(0));
    ok.classList.add('default');
    dialog.append(body, close);
    return dialogs.modal(dialog, ok, ok);
  },
};
