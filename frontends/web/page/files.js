// "Öffnen" and "Speichern unter": the games stored in the browser, a download of the chosen
// one, and a file from the player's own disk. Resolves with the path for the game, or null.
'use strict';
const gameFiles = {
  async choose(saving) {
    const t = pageTexts;
    const texts = saving ? boxTexts.save : boxTexts.open;
    const dialog = gameDialogs.frame(texts.caption, 'files-caption');
    dialog.classList.add('files');
    const body = document.createElement('div');
    body.className = 'file-body';
    if (!gameStorage.noticeShown() && gameStorage.available) {
      const notice = document.createElement('p');
      notice.className = 'notice';
      notice.setAttribute('role', 'note');
      notice.textContent = t.storageNotice;
      body.append(notice);
      gameStorage.markNoticeShown();
    }
    const listLabel = document.createElement('label');
    listLabel.textContent = t.storedGames;
    const list = document.createElement('select');
    list.size = 8;
    list.id = 'stored-games';
    listLabel.htmlFor = list.id;
    const games = gameStorage.storedGames();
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
    const accept = gameDialogs.button(row, texts.accept, async () => {
      if (!saving) {
        if (list.value) settle(gameStorage.saves + '/' + list.value);
        return;
      }
      let name = nameField.value.trim().replace(/[\/\\]/g, '_');
      if (!name || name === '.' || name === '..') return;
      if (!/\.[^.]*$/.test(name)) name += '.' + boxTexts.suffix;
      const path = gameStorage.saves + '/' + name;
      if (gameStorage.exists(path)) {
        const answer = await gameDialogs.messageBox({icon: 'warning', caption: texts.caption,
          text: boxTexts.replace.replace('\x01', name), buttons: [boxTexts.yes, boxTexts.no],
          defaultButton: 1});
        if (answer !== 0) return;
      }
      settle(path);
    });
    accept.classList.add('default');
    const cancel = gameDialogs.button(row, boxTexts.cancel, () => settle(null));
    gameDialogs.button(row, t.download, () => {
      const name = list.value || (nameField ? nameField.value.trim() : '');
      if (name) gameStorage.download(name);
    });
    if (!saving) {
      gameDialogs.button(row, t.upload, () => upload.click());
      upload.addEventListener('change', async () => {
        const file = upload.files[0];
        if (file) settle(await gameStorage.upload(file));
      });
      list.addEventListener('dblclick', () => accept.click());
    }
    dialog.append(body, row, upload);
    const shown = gameDialogs.modal(dialog, cancel, saving ? nameField : list);
    settle = (value) => dialog.settle(value);
    return shown;
  },
};
