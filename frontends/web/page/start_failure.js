// The one box for a page that cannot go on: a file of the game that did not arrive, a module
// that cannot be compiled, or an abort of the running module. Nothing reaches the game after
// it, so nothing more is written to the browser's storage; "Neu laden" starts the page anew.
import {placeOverWindow} from './dialogs.js';
import {tr} from './texts.js';

let shown = false;

export function failed() {
  return shown;
}

function reasonOf(what) {
  if (what instanceof Error) return what.message || String(what);
  return what === undefined || what === null ? '' : String(what);
}

export function showStartFailure(what) {
  if (shown) return;
  shown = true;
  for (const open of document.querySelectorAll('dialog[open]')) open.close();
  const dialog = document.createElement('dialog');
  dialog.id = 'start-failure';
  dialog.className = 'frame box';
  dialog.setAttribute('role', 'alertdialog');
  const title = document.createElement('div');
  title.className = 'titlebar';
  title.id = 'start-failure-caption';
  title.textContent = 'VOLPARA!';
  const body = document.createElement('div');
  body.className = 'message';
  const icon = document.createElement('div');
  icon.className = 'icon warning';
  icon.setAttribute('aria-hidden', 'true');
  const text = document.createElement('div');
  text.className = 'text';
  text.id = 'start-failure-text';
  const reason = reasonOf(what);
  text.textContent = tr('VOLPARA! konnte nicht gestartet werden.') + (reason ? '\n\n' + reason : '');
  body.append(icon, text);
  const row = document.createElement('div');
  row.className = 'row';
  const reload = document.createElement('button');
  reload.type = 'button';
  reload.className = 'default';
  reload.textContent = tr('Neu laden');
  reload.addEventListener('click', () => location.reload());
  row.append(reload);
  dialog.append(title, body, row);
  dialog.setAttribute('aria-labelledby', title.id);
  dialog.setAttribute('aria-describedby', text.id);
  // Escape leaves it open: there is nothing behind it to go back to.
  dialog.addEventListener('cancel', (event) => event.preventDefault());
  document.body.append(dialog);
  dialog.showModal();
  placeOverWindow(dialog);
  reload.focus();
}

// Whatever goes wrong unhandled ends in the box instead of a page that silently stops.
export function watchForFailures() {
  window.addEventListener('error', (event) => showStartFailure(event.error || event.message));
  window.addEventListener('unhandledrejection', (event) => showStartFailure(event.reason));
}
