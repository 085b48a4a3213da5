// "Öffnen" and "Speichern unter": the games stored in the browser, a download of the chosen
// one, and a file from the player's own disk. Resolves with the path for the game, or null;
// the save dialog opens with the name the player chose last time, if the game gives one.
import {dialogs} from './dialogs.js';
import {storage} from './storage.js';
import {boxTexts, tr} from './texts.js';

export const files = {
  async choose(saving, chosenBefore = '') {
    const texts = saving ? boxTexts.save : boxTexts.open;
    const dialog = dialogs.frame(texts.caption, 'files-caption');
    dialog.classList.add('files');
    const body = document.createElement('div');
    body.className = 'file-body';
    if (!storage.noticeShown() && storage.available) {
      const notice = document.createElement('p');
      notice.className = 'notice';
      notice.setAttribute('role', 'note');
      notice.textContent = tr('Spielstände, Spielernamen und Bestenliste bleiben in diesem Browser gespeichert. ' +
        'Der Browser kann sie löschen, etwa wenn die Daten der Website gelöscht werden; ' +
        'mit „Herunterladen“ sichern Sie einen Spielstand als Datei.');
      body.append(notice);
      storage.markNoticeShown();
    }
    const listLabel = document.createElement('label');
    listLabel.textContent = tr('Im Browser gespeicherte Spiele:');
    const list = document.createElement('select');
    list.size = 8;
    list.id = 'stored-games';
    listLabel.htmlFor = list.id;
    const games = storage.storedGames();
    for (const game of games) {
      const option = document.createElement('option');
      option.value = game.name;
      option.textContent = `${game.name}\u2003${game.date.toLocaleString(document.documentElement.lang)}`;
      list.append(option);
    }
    body.append(listLabel, list);
    let nameField = null;
    if (saving) {
      const nameLabel = document.createElement('label');
      nameLabel.textContent = boxTexts.fileName;
      nameField = document.createElement('input');
      nameField.type = 'text';
      nameField.id = 'file-name';
      nameField.value = chosenBefore;
      nameLabel.htmlFor = nameField.id;
      body.append(nameLabel, nameField);
      list.addEventListener('change', () => { nameField.value = list.value; });
    }
    const row = document.createElement('div');
    row.className = 'row';
    const upload = document.createElement('input');
    upload.type = 'file';
    upload.accept = boxTexts.open.patterns.filter((p) => p !== '*').map((p) => p.replace('*', '')).join(',');
    upload.hidden = true;
    let settle = null;
    // The game adds ".vsg" and asks before it replaces a game.
    const chosenName = () => {
      const name = nameField.value.trim().replace(/[/\\]/g, '_');
      return !name || name === '.' || name === '..' ? '' : name;
    };
    const accept = dialogs.button(row, texts.accept, () => {
      if (!saving) {
        if (list.value) settle(storage.saves + '/' + list.value);
        return;
      }
      const name = chosenName();
      if (name) settle(storage.saves + '/' + name);
    });
    accept.classList.add('default');
    const cancel = dialogs.button(row, boxTexts.cancel, () => settle(null));
    // Opening: the chosen stored game as it is. Saving: the running game, stored under the
    // name and handed out as a file as soon as the game has written it.
    dialogs.button(row, tr('&Herunterladen'), () => {
      if (!saving) {
        if (list.value) storage.download(list.value);
        return;
      }
      const name = chosenName();
      if (!name) return;
      storage.downloadWhenWritten([name, name + '.vsg']);
      settle(storage.saves + '/' + name);
    });
    // A stored game is deleted only when the player says so.
    dialogs.button(row, tr('&Löschen'), async () => {
      const name = list.value;
      if (!name) return;
      const answer = await dialogs.messageBox({icon: 'question', caption: texts.caption,
        text: tr('„%s“ aus dem Browser löschen?').replace('%s', name), buttons: [boxTexts.yes, boxTexts.no],
        defaultButton: 1});
      if (answer !== 0 || !storage.remove(name)) return;
      list.querySelector(`option[value="${CSS.escape(name)}"]`)?.remove();
      list.focus();
    });
    if (!saving) {
      dialogs.button(row, tr('&Von der Festplatte laden'), () => upload.click());
      upload.addEventListener('change', async () => {
        const file = upload.files[0];
        if (file) settle(await storage.upload(file));
      });
      list.addEventListener('dblclick', () => accept.click());
    }
    dialog.append(body, row, upload);
    const shown = dialogs.modal(dialog, cancel, saving ? nameField : list);
    settle = (value) => dialog.settle(value);
    return shown;
  },
};
