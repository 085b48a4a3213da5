// The browser version in a real headless Chromium: a game through the menu and the dialogs,
// a brewery, a month, the standings, a save that outlives a reload, a damaged upload, and the
// client area after a seeded start compared pixel for pixel with the desktop's pictures.
//
// node browser_test.js PAGE_FOLDER DESKTOP_PICTURES_FOLDER [CHROMIUM]
'use strict';
const assert = require('assert');
const fs = require('fs');
const os = require('os');
const path = require('path');
const {Browser} = require('./cdp.js');
const {decodePng} = require('./png.js');
const {fitting, keyboard, startFailures, languages, accessible, namesOutliveReload, unfinishedGame, playMonth,
  helpBeside} = require('./checks.js');
const {q, openDialog, storageIdle, anew, load, answerBoxes, menu, newGame, press, chooseEntry, until,
  clickCity} = require('./play.js');
const {runSession} = require('./session.js');
const {serve} = require('./static_server.js');

const [pageFolder, picturesFolder, chromium = '/usr/bin/chromium'] = process.argv.slice(2);

// The desktop window's pictures after a seeded new game on each map with a panel open; the
// desktop's menu bar stands above its client area.
const seededStarts = [
  {picture: 'map1-build', seed: 11, map: 1, button: 'Button1'},
  {picture: 'map2-transport', seed: 12, map: 2, button: 'Button4'},
  {picture: 'map3-prices', seed: 13, map: 3, button: 'Button6'},
];
const desktopMenuBarHeight = 18;

// The file input of the open dialog, given a file as if the player had picked it.
async function upload(page, file) {
  if (!(await page.evaluate(`!!${openDialog}`))) {
    await menu(page, 's', 'f');
    await page.waitFor(`${openDialog} && document.getElementById("stored-games")`);
  }
  const {result} = await page.send('Runtime.evaluate', {expression: 'document.querySelector("dialog[open] input[type=file]")'});
  await page.send('DOM.setFileInputFiles', {files: [file], objectId: result.objectId});
  await page.waitFor('!document.getElementById("stored-games")');
}

async function compareWithDesktop(page, {picture, seed, map, button}, base) {
  await load(page, `${base}?lang=de&seed=${seed}`);
  await newGame(page, {map, name: 'Anna'});
  await press(page, button);
  const client = await page.evaluate(`(() => {
    const r = document.getElementById('client').getBoundingClientRect();
    const controls = Array.from(document.querySelectorAll('.control')).filter((e) => !e.hidden)
        .map((e) => [e.offsetLeft, e.offsetTop, e.offsetWidth, e.offsetHeight]);
    return {x: r.left, y: r.top, controls};
  })()`);
  const expected = decodePng(fs.readFileSync(path.join(picturesFolder, picture + '.png')));
  const height = expected.height - desktopMenuBarHeight;
  const shown = decodePng(await page.screenshot({x: client.x, y: client.y, width: 800, height}));
  // The controls are the browser's own elements; everything around them is the game's drawing.
  const onControl = (x, y) => client.controls.some(([l, t, w, h]) => x >= l && x < l + w && y >= t && y < t + h);
  let wrong = 0, first = null;
  for (let y = 0; y < height; ++y) {
    for (let x = 0; x < 800; ++x) {
      if (onControl(x, y)) continue;
      if (shown.pixel(x, y) !== expected.pixel(x, y + desktopMenuBarHeight)) {
        if (wrong++ === 0) first = [x, y];
      }
    }
  }
  if (wrong > 0) fs.writeFileSync(`${picture}.browser.png`, await page.screenshot({x: client.x, y: client.y, width: 800, height}));
  assert.strictEqual(wrong, 0, `${picture}: ${wrong} pixels differ from the desktop's, the first at ${first}`);
}

// The charts of "Verlauf" after the desktop's seeded game of 40 months: the same drawing of
// the core, pixel for pixel.
async function historyCharts(page, base) {
  await load(page, `${base}?lang=de&seed=24`);
  await newGame(page, {map: 1, name: 'Anna'});
  await menu(page, 't', 'z');
  for (let month = 0; month < 40; ++month) await press(page, 'Button8');
  await menu(page, 't', 'v');
  // The core has drawn everything the page handed it and waits for the next doing.
  const settled = 'volpara.history.dialog && volpara.history.wake && !volpara.history.queue.length';
  await page.waitFor(settled).catch(async (e) => {
    throw new Error(e.message + ' ' + await page.evaluate('JSON.stringify({dialog: !!volpara.history.dialog, wake: !!volpara.history.wake, queue: volpara.history.queue, open: Array.from(document.querySelectorAll("dialog[open]"), (d) => d.textContent.slice(0, 80))})'));
  });
  const compare = async (picture) => {
    await page.waitFor(settled);
    const data = await page.evaluate('document.getElementById("history-chart").toDataURL("image/png").slice(22)');
    const shown = decodePng(Buffer.from(data, 'base64'));
    const expected = decodePng(fs.readFileSync(path.join(picturesFolder, picture + '.png')));
    assert.strictEqual(`${shown.width}x${shown.height}`, `${expected.width}x${expected.height}`, picture);
    let wrong = 0, first = null;
    for (let y = 0; y < expected.height; ++y) {
      for (let x = 0; x < expected.width; ++x) {
        if (shown.pixel(x, y) !== expected.pixel(x, y) && wrong++ === 0) first = [x, y];
      }
    }
    if (wrong > 0) fs.writeFileSync(`${picture}.browser.png`, Buffer.from(data, 'base64'));
    assert.strictEqual(wrong, 0, `${picture}: ${wrong} pixels differ from the desktop's, the first at ${first}`);
  };
  await compare('history-value');
  await page.evaluate(`(() => {
    const chart = document.getElementById('history-chart');
    const r = chart.getBoundingClientRect();
    chart.dispatchEvent(new MouseEvent('mousemove', {clientX: r.left + 200.5 * r.width / chart.width, clientY: r.top + 150.5 * r.height / chart.height}));
    for (const box of document.querySelectorAll('#history .ticks input')) {
      if (!box.disabled && box.dataset.name !== 'Firm5') box.click();
    }
    document.querySelector('#history [data-name="SharePage"]').click();
  })()`);
  await compare('history-share');
  await page.evaluate('document.querySelector(\'#history [data-name="CitiesPage"]\').click()');
  await compare('history-cities');
  const table = await page.evaluate('Array.from(document.querySelectorAll("#history-figures tr"), (r) => r.cells.length)');
  assert.strictEqual(table.length, 42, 'a heading and the start and 40 months in the figures');
  await page.click('#history .row button.default');
  await page.waitFor('!volpara.history.dialog && !volpara.game.busy');
}

// Help in its panel, with working links; sound that plays, ends and is closed again.
async function helpSound(page) {
  await menu(page, 'h', 'i');
  await page.waitFor('!document.getElementById("help").hidden');
  const frame = 'document.getElementById("help-page").contentDocument';
  await page.waitFor(`${frame}.location.pathname.endsWith("/help/index.html") && ${frame}.readyState === "complete"`);
  const target = await page.evaluate(`${frame}.querySelector('a[href]').getAttribute('href')`);
  await page.evaluate(`${frame}.querySelector('a[href]').click()`);
  await page.waitFor(`${frame}.location.pathname.endsWith(${q('/' + target.split('#')[0])}) && !document.getElementById("help-back").disabled`);
  await page.click('#help-close');
  await page.waitFor('document.getElementById("help").hidden');
  await page.waitFor('volpara.audio.context && volpara.audio.context.state === "running" && volpara.audio.effects.size === 0', 15);
}

// Asks the page until a condition that is a promise comes true.
async function settles(page, condition, seconds = 20) {
  const end = Date.now() + seconds * 1000;
  while (!(await page.evaluate(condition))) {
    if (Date.now() > end) throw new Error(`timed out waiting for: ${condition}`);
    await new Promise((resolve) => setTimeout(resolve, 50));
  }
}

// After one visit the page is an app the browser can install, and it starts and plays a month
// with the server gone.
async function offline(page, base, server) {
  await load(page, `${base}?lang=de`);
  await page.waitFor('navigator.serviceWorker.controller !== null', 20);
  const {installabilityErrors} = await page.send('Page.getInstallabilityErrors');
  assert.deepStrictEqual(installabilityErrors, []);
  // A licence text is kept once read; what is not the page's, such as the worker's own code,
  // never.
  const kept = async (file) => page.evaluate(`(async () => {
    await fetch(${q(file)});
    return !!(await caches.match(new URL(${q(file)}, location.href).href));
  })()`);
  assert.strictEqual(await kept('fonts/LICENSE-Liberation.txt'), true);
  assert.strictEqual(await kept('service_worker.js'), false);
  server.closeAllConnections();
  await new Promise((resolve) => server.close(resolve));
  await load(page, `${base}?lang=de&seed=5`);
  await newGame(page, {map: 3, name: 'Carla'});
  await playMonth(page, 'Februar 1750');
}

// A new version of the page, served where an old one was: the next start runs it and says so,
// once.
async function newVersion(page) {
  const folder = fs.mkdtempSync(path.join(os.tmpdir(), 'volpara-page-'));
  fs.cpSync(pageFolder, folder, {recursive: true});
  const server = await serve(folder);
  const url = `http://127.0.0.1:${server.address().port}/index.html?lang=de`;
  const told = `${openDialog} && ${openDialog}.textContent.includes("Eine neue Version wurde geladen.")`;
  await load(page, url);
  await page.waitFor('navigator.serviceWorker.controller !== null', 20);
  const {version} = JSON.parse(fs.readFileSync(path.join(folder, 'version.json'), 'utf8'));
  const next = version.split('').reverse().join('');
  for (const file of ['version.json', 'service_worker.js']) {
    const where = path.join(folder, file);
    fs.writeFileSync(where, fs.readFileSync(where, 'utf8').replace(version, next));
  }
  // As the browser looks for a new worker at a start, but while the page runs.
  await page.evaluate('navigator.serviceWorker.getRegistration().then((r) => r.update())');
  await settles(page, `caches.keys().then((k) => k.join() === ${q('volpara-' + next)})`);
  assert.ok(!(await page.evaluate(told)), 'told at the next start');
  await load(page, url);
  await page.waitFor(told);
  await page.click('dialog[open] button.default');
  await load(page, url);
  assert.ok(!(await page.evaluate(told)), 'said once only');
  server.closeAllConnections();
  server.close();
  fs.rmSync(folder, {recursive: true, force: true});
}

// A phone and a tablet, by touch only: upright the phone asks to be turned; turned, a game and
// a month by taps, every control of the strip inside the browser window, and a long press on a
// city for its figures.
async function byTouch(page, base) {
  const devices = [
    {width: 390, height: 844, ratio: 3, upright: true},
    {width: 844, height: 390, ratio: 3},
    {width: 820, height: 1180, ratio: 2},
  ];
  const turn = '!document.getElementById("turn-device").hidden';
  await page.send('Emulation.setTouchEmulationEnabled', {enabled: true, maxTouchPoints: 5});
  const tapBoxes = async () => {
    for (;;) {
      await page.waitFor(`!volpara.game.busy || ${openDialog}`);
      if (!(await page.evaluate(`!!${openDialog}`))) return;
      await page.tap('dialog[open] button.default');
    }
  };
  const tapCancel = async () => {
    const cancel = await page.evaluate('(Array.from(document.querySelectorAll(".control.button")).find((e) => !e.hidden && e.textContent === "Abbrechen") || {}).id');
    if (cancel) await page.tap('#' + cancel);
    await page.waitFor('!volpara.game.busy');
  };
  for (const device of devices) {
    await page.send('Emulation.setDeviceMetricsOverride', {width: device.width, height: device.height,
      deviceScaleFactor: device.ratio, mobile: true});
    await load(page, `${base}?lang=de&seed=21`);
    assert.strictEqual(await page.evaluate(turn), !!device.upright, q(device));
    if (device.upright) continue;
    await page.tap('#Game1');
    await page.waitFor('!document.querySelector("#Game1 + .popup").hidden');
    await page.tap('#New1');
    await page.waitFor(`${openDialog} && ${openDialog}.textContent.includes("Neues Spiel")`);
    await page.tap('dialog[open] input[data-name="Edit1"]');
    assert.strictEqual(await page.evaluate('document.activeElement.dataset.name'), 'Edit1');
    await page.evaluate('document.activeElement.select()');
    await page.type('Tina');
    await page.tap('dialog[open] button.default');
    await tapBoxes();
    await page.waitFor('document.title.startsWith("VOLPARA! - Tina in ")');
    for (const panel of ['Button0', 'Button5']) {
      if (panel !== 'Button0') await page.tap('#' + panel);
      const outside = await page.evaluate(`Array.from(document.querySelectorAll('.control')).filter((e) => !e.hidden)
          .map((e) => [e.id, e.getBoundingClientRect()])
          .filter(([, r]) => r.left < 0 || r.top < 0 || r.right > innerWidth + 0.01 || r.bottom > innerHeight + 0.01)
          .map(([id]) => id)`);
      assert.deepStrictEqual(outside, [], `${q(device)} ${panel}: controls outside the window`);
      await tapCancel();
    }
    // A long press on the home city: its figures in the panel.
    const point = await page.evaluate(`(() => {
      const k = Array.from(document.querySelectorAll('#cities button')).findIndex((b) => document.title.includes(' in ' + b.textContent + ','));
      const [x, y] = volpara.strip.cityPoints[k];
      const r = document.getElementById('map').getBoundingClientRect();
      return {x: r.left + (x + 0.5) * r.width / 800, y: r.top + (y + 0.5) * r.height / 560};
    })()`);
    const before = await page.evaluate('document.getElementById("panel-text").textContent');
    await page.touch(point.x, point.y, 800);
    await page.waitFor(`document.getElementById("panel-text").textContent !== ${q(before)}`);
    assert.ok((await page.evaluate('document.getElementById("panel-text").textContent')).includes('Bedarf'));
    await tapCancel();
    await page.tap('#Button8');
    await page.waitFor(`${openDialog} && ${openDialog}.textContent.includes("Spielstand")`);
    await tapBoxes();
    await page.waitFor('document.title.endsWith("Februar 1750")');
  }
  await page.send('Emulation.setTouchEmulationEnabled', {enabled: false});
  await page.send('Emulation.clearDeviceMetricsOverride');
}

// Length in seconds and level (RMS, dB below full scale) of a 16-bit PCM WAV file.
function wavFigures(file) {
  const bytes = fs.readFileSync(file);
  let at = 12, format = null, data = null;
  while (at + 8 <= bytes.length) {
    const id = bytes.toString('latin1', at, at + 4), size = bytes.readUInt32LE(at + 4);
    if (id === 'fmt ') format = {channels: bytes.readUInt16LE(at + 10), rate: bytes.readUInt32LE(at + 12), bits: bytes.readUInt16LE(at + 22)};
    if (id === 'data') data = bytes.subarray(at + 8, at + 8 + size);
    at += 8 + size + (size & 1);
  }
  assert.ok(format && data && format.bits === 16, file);
  let sum = 0;
  const samples = data.length / 2;
  for (let i = 0; i < samples; ++i) sum += (data.readInt16LE(2 * i) / 32768) ** 2;
  return {seconds: samples / format.channels / format.rate, level: 10 * Math.log10(sum / samples)};
}

// The page's Opus sounds, decoded by the browser, are the desktop's WAV files: as long, and
// as loud within a decibel.
async function soundsMatch(page) {
  const resources = path.join(__dirname, '..', '..', 'resources');
  const names = fs.readdirSync(resources).filter((n) => /^sound\d\d\.wav$/.test(n));
  assert.strictEqual(names.length, 11);
  for (const name of names) {
    const wav = wavFigures(path.join(resources, name));
    const decoded = await page.evaluate(`(async () => {
      const bytes = await (await fetch(${q('sounds/' + name.replace('.wav', '.opus'))})).arrayBuffer();
      const buffer = await new OfflineAudioContext(1, 1, 22050).decodeAudioData(bytes);
      let sum = 0;
      const samples = buffer.getChannelData(0);
      for (const v of samples) sum += v * v;
      return {seconds: buffer.duration, level: 10 * Math.log10(sum / samples.length)};
    })()`);
    const where = `${name}: ${q({wav, decoded})}`;
    assert.ok(Math.abs(decoded.seconds - wav.seconds) < 0.005, where);
    assert.ok(Math.abs(decoded.level - wav.level) < 1, where);
  }
}

// A browser without Opus gets the WAV files, and plays them.
async function soundsWithoutOpus(page, base) {
  const {identifier} = await page.send('Page.addScriptToEvaluateOnNewDocument', {source:
      'HTMLMediaElement.prototype.canPlayType = () => "";'});
  await load(page, base + '?lang=de');
  await page.waitFor('Object.keys(volpara.audio.files).length === 11', 20);
  const fetched = await page.evaluate(`performance.getEntriesByType('resource').map((e) => e.name).filter((n) => n.includes('/sounds/')).map((n) => n.split('/').pop()).sort()`);
  assert.deepStrictEqual(fetched, Array.from({length: 11}, (_, i) => `sound${String(i + 1).padStart(2, '0')}.wav`));
  await page.send('Runtime.evaluate', {expression: 'volpara.audio.allow()', userGesture: true});
  await page.waitFor('volpara.audio.context && Object.values(volpara.audio.buffers).filter(Boolean).length === 11', 15);
  await page.send('Page.removeScriptToEvaluateOnNewDocument', {identifier});
}

// Every module of the page is asked for at once, and nothing that is not there.
function preloadsComplete() {
  const html = fs.readFileSync(path.join(pageFolder, 'index.html'), 'utf8');
  const preloaded = Array.from(html.matchAll(/rel="modulepreload" href="([^"]+)"/g), (m) => m[1]).sort();
  const modules = fs.readdirSync(pageFolder).filter((n) => n.endsWith('.js') && n !== 'service_worker.js').sort();
  assert.deepStrictEqual(preloaded, modules);
}

// A browser that keeps nothing: the game starts all the same and says so, in either language.
async function storageDenied(page, base) {
  const {identifier} = await page.send('Page.addScriptToEvaluateOnNewDocument', {source:
    'Object.defineProperty(window, "indexedDB", {get() { throw new DOMException("denied", "SecurityError"); }});'});
  for (const [language, told] of [['de', 'keinen dauerhaften Speicher'], ['en', 'does not let this page store data permanently']]) {
    await load(page, `${base}?lang=${language}`);
    await page.waitFor(`${openDialog} && ${openDialog}.textContent.includes(${q(told)})`);
    await page.click('dialog[open] button.default');
  }
  await page.send('Page.removeScriptToEvaluateOnNewDocument', {identifier});
}

// A browser that never answers a write into its storage: after the wait the player is told
// it could not store, as when it is full, and the game plays on.
async function storageHangs(page, base) {
  await load(page, `${base}?lang=de&seed=3`);
  await newGame(page, {map: 2, name: 'Bert'});
  await page.waitFor(storageIdle);
  await page.evaluate('volpara.storage.syncTimeoutMs = 300; volpara.core.FS.syncfs = () => {}');
  await menu(page, 's', 'a');
  await page.waitFor(`${openDialog} && document.getElementById("file-name")`);
  await page.type('stumm');
  await page.key('Enter');
  await page.waitFor(`${openDialog} && ${openDialog}.textContent.includes(${q('nicht dauerhaft speichern')})`);
  await page.click('dialog[open] button.default');
  await page.waitFor(`!volpara.game.busy && !${openDialog} && !volpara.storage.syncing`);
}

// Storage that is full when a game is saved: the player is told, the game goes on and the
// game stays in the list until the page is left.
async function storageFull(page, base) {
  await load(page, `${base}?lang=de&seed=3`);
  await newGame(page, {map: 2, name: 'Bert'});
  await page.waitFor(storageIdle);
  await page.evaluate(`IDBObjectStore.prototype.put = function () {
    throw new DOMException('full', 'QuotaExceededError');
  }`);
  await menu(page, 's', 'a');
  await page.waitFor(`${openDialog} && document.getElementById("file-name")`);
  await page.type('full');
  await page.key('Enter');
  await page.waitFor(`${openDialog} && ${openDialog}.textContent.includes(${q('nicht dauerhaft speichern')})`);
  await page.click('dialog[open] button.default');
  assert.ok(await page.evaluate('volpara.storage.storedGames().some((g) => g.name === "full.vsg")'));
  // The same name again asks first; "Nein", the default, brings the dialog back with the name.
  await menu(page, 's', 'a');
  await page.waitFor(`${openDialog} && document.getElementById("file-name")`);
  await page.type('full');
  await page.key('Enter');
  await page.waitFor(`${openDialog} && ${openDialog}.textContent.includes("full.vsg existiert bereits.")`);
  await page.click('dialog[open] button.default');
  await page.waitFor('document.getElementById("file-name") && document.getElementById("file-name").value === "full"');
  await page.key('Escape');
  await page.waitFor(`!volpara.game.busy && !${openDialog}`);
  assert.ok(await page.evaluate('document.title.startsWith("VOLPARA! - Bert in ")'));

  // "Ende" asks first; "Nein" plays on, "Ja" ends the program, which the page starts anew.
  const caption = await page.evaluate('document.title');
  await menu(page, 's', 'e');
  await page.waitFor(`${openDialog} && ${openDialog}.textContent.includes("Wollen Sie das Spiel wirklich beenden?")`);
  await page.key('n');
  await page.waitFor(`!volpara.game.busy && !${openDialog}`);
  assert.strictEqual(await page.evaluate('document.title'), caption);
  const asked = page.leaveQuestions;
  await anew(page, async () => {
    await menu(page, 's', 'e');
    await page.waitFor(`${openDialog} && ${openDialog}.textContent.includes("Wollen Sie das Spiel wirklich beenden?")`);
    await page.key('j');
  });
  assert.ok(await page.evaluate('document.title.startsWith("VOLPARA! - Das Spiel")'));
  assert.strictEqual(page.leaveQuestions, asked, 'no second question after "Ja"');
}

async function playSaveReloadOpen(page, base) {
  await load(page, `${base}?lang=de&seed=7`);
  await newGame(page, {map: 1, name: 'Anna', buildTimes: false});
  // Tab walks from the menu bar through the strip in the window's order.
  await page.evaluate('document.getElementById("Game1").focus()');
  const order = [];
  for (let i = 0; i < 8; ++i) {
    await page.key('Tab');
    order.push(await page.evaluate('document.activeElement.id'));
  }
  assert.deepStrictEqual(order, ['Button1', 'Button2', 'Button3', 'Button4', 'Button5', 'Button6', 'Button7', 'Button8']);
  const cities = await page.evaluate('Array.from(document.querySelectorAll("#cities button"), (b) => b.textContent)');
  assert.strictEqual(cities.length, 10);
  const caption = await page.evaluate('document.title');
  const home = cities.findIndex((name) => caption.includes(' in ' + name + ','));
  const other = (home + 1) % cities.length;

  // Money to a neighbour, a click on it on the map, and a brewery there.
  await press(page, 'Button5');
  await page.click('#Edit5');
  await page.evaluate('document.getElementById("Edit5").select()');
  await page.type('19900');
  await chooseEntry(page, 'ListBox4', cities[other]);
  // The lists and fields are named by the texts the panel paints beside them.
  for (const control of ['Edit5', 'ListBox4']) {
    const name = await page.evaluate(`document.getElementById(${q(control)}).getAttribute('aria-label')`);
    assert.ok(name && name.length > 1, `${control} has a name, got ${q(name)} from ${await page.evaluate('JSON.stringify(volpara.strip.texts)')}`);
  }
  assert.deepStrictEqual(await press(page, 'Button9'), []);
  await clickCity(page, other);
  await page.waitFor(`document.title.includes(${q(' in ' + cities[other] + ', Januar 1750')})`);
  await press(page, 'Button1');
  await page.waitFor('document.getElementById("ListBox1").options.length === 1');
  await chooseEntry(page, 'ListBox1', '');
  assert.deepStrictEqual(await press(page, 'Button9'), []);

  // A month: the caption's new month, and the standings with the player's firm.
  await page.click('#Button8');
  await page.waitFor(`${openDialog} && ${openDialog}.textContent.includes("Spielstand")`);
  assert.strictEqual(await page.evaluate('document.querySelector(\'dialog[open] input[data-name="Edit1"]\').value'), 'Anna');
  await page.click('dialog[open] button.default');
  await answerBoxes(page);
  await page.waitFor('document.title.endsWith("Februar 1750")');

  // The market shares keep their columns: the blanks between a firm and its figures stay.
  await menu(page, 't', 'm');
  await page.waitFor('document.getElementById("ListBox2").options.length === 10');
  const listing = await page.evaluate('Array.from(document.getElementById("ListBox2").options, (o) => o.text)');
  assert.ok(listing.every((line) => /[^\s\u00a0][\s\u00a0]{2,}\d/.test(line)), `columns in ${q(listing)}`);
  await press(page, 'Button9');

  // The about dialog, which leaves the window usable, stands over the window's middle, on
  // whole device pixels.
  await menu(page, 'h', 'o');
  await page.waitFor(`${openDialog} && ${openDialog}.textContent.includes("Information")`);
  const over = await page.evaluate(`(() => {
    const d = ${openDialog}.getBoundingClientRect(), w = document.getElementById('window').getBoundingClientRect();
    const off = (a, b) => Math.abs(a - b) * devicePixelRatio;
    const whole = (v) => off(v, Math.round(v * devicePixelRatio) / devicePixelRatio) <= devicePixelRatio / 64;
    return {scrolled: scrollY, x: off(d.left + d.right, w.left + w.right) / 2, y: off(d.top + d.bottom, w.top + w.bottom) / 2,
      whole: whole(d.left) && whole(d.top)};
  })()`);
  assert.ok(over.scrolled === 0 && over.x <= 1 && over.y <= 1 && over.whole, `the about dialog over the window: ${q(over)}`);
  await page.click('dialog[open] button.default');
  await page.waitFor(`!${openDialog}`);

  // "Speichern unter" into the browser's storage, then a reload that asks first.
  await menu(page, 's', 'a');
  await page.waitFor(`${openDialog} && document.getElementById("file-name")`);
  await page.type('probe');
  await page.key('Enter');
  await page.waitFor(storageIdle);
  const asked = page.leaveQuestions;
  await anew(page, () => page.send('Page.reload'));
  assert.strictEqual(page.leaveQuestions, asked + 1, 'leaving a running game asks first');

  // "Öffnen": the stored game, and in it the brewery beside the neighbour.
  await menu(page, 's', 'f');
  await page.waitFor(`${openDialog} && document.getElementById("stored-games")`);
  await chooseEntry(page, 'stored-games', 'probe.vsg');
  await page.click('dialog[open] button.default');
  await answerBoxes(page);
  await page.waitFor('document.title.endsWith("Februar 1750")');
  // This time the city by its button, as a player who cannot see the map chooses it.
  await page.evaluate(`document.querySelectorAll('#cities button')[${other}].focus()`);
  await page.key('Enter');
  await page.waitFor(`document.querySelectorAll('#cities button')[${other}].getAttribute('aria-pressed') === 'true'`);
  await press(page, 'Button2');
  await page.waitFor('document.getElementById("ListBox1").options.length === 1');

  // "Herunterladen" hands out the stored file as it is, and loading it from the disk again
  // plays on from the same month.
  const disk = fs.mkdtempSync(path.join(os.tmpdir(), 'volpara-disk-'));
  await page.browser.send('Browser.setDownloadBehavior', {behavior: 'allow', downloadPath: disk});
  await menu(page, 's', 'f');
  await page.waitFor(`${openDialog} && document.getElementById("stored-games")`);
  await chooseEntry(page, 'stored-games', 'probe.vsg');
  await page.key('h', {alt: true});
  const downloaded = path.join(disk, 'probe.vsg');
  const stored = Buffer.from(await page.evaluate('Array.from(volpara.core.FS.readFile("/volpara/saves/probe.vsg"))'));
  await until(() => fs.existsSync(downloaded) && fs.statSync(downloaded).size === stored.length);
  assert.ok(fs.readFileSync(downloaded).equals(stored), 'the download is the stored file');
  await upload(page, downloaded);
  assert.deepStrictEqual(await answerBoxes(page), []);
  await page.waitFor('document.title.endsWith("Februar 1750")');

  // The running game straight to the disk from "Speichern unter", stored as well; then that
  // stored game deleted after the question, for good.
  await menu(page, 's', 'a');
  await page.waitFor(`${openDialog} && document.getElementById("file-name")`);
  await page.evaluate('document.getElementById("file-name").value = ""');
  await page.type('direct');
  await page.key('h', {alt: true});
  await page.waitFor(storageIdle);
  const direct = path.join(disk, 'direct.vsg');
  const written = Buffer.from(await page.evaluate('Array.from(volpara.core.FS.readFile("/volpara/saves/direct.vsg"))'));
  await until(() => fs.existsSync(direct) && fs.statSync(direct).size === written.length);
  assert.ok(fs.readFileSync(direct).equals(written), 'the download is the running game as stored');
  await menu(page, 's', 'f');
  await page.waitFor(`${openDialog} && document.getElementById("stored-games")`);
  await chooseEntry(page, 'stored-games', 'direct.vsg');
  await page.key('l', {alt: true});
  await page.waitFor(`document.querySelectorAll("dialog[open]").length === 2`);
  assert.ok((await page.evaluate('document.querySelector("dialog[open][role=alertdialog] .text").textContent')).includes('direct.vsg'));
  await page.key('j', {alt: true});
  await page.waitFor(`document.querySelectorAll("dialog[open]").length === 1 && !Array.from(document.getElementById("stored-games").options).some((o) => o.value === "direct.vsg")`);
  await page.key('Escape');
  await page.waitFor(`!${openDialog} && ${storageIdle}`);
  assert.ok(!(await page.evaluate('volpara.storage.exists("/volpara/saves/direct.vsg")')));
  assert.ok(await page.evaluate('volpara.storage.exists("/volpara/saves/probe.vsg")'), 'only the chosen game is deleted');

  // A damaged file from the disk: the desktop's refusal, and the game stays as it was.
  const before = await page.evaluate('document.title');
  const damaged = path.join(disk, 'damaged.vsg');
  fs.writeFileSync(damaged, fs.readFileSync(path.join(pageFolder, 'pictures', 'brewery.png')));
  await menu(page, 's', 'f');
  await page.waitFor(`${openDialog} && document.getElementById("stored-games")`);
  await upload(page, damaged);
  assert.deepStrictEqual(await answerBoxes(page), ['Die Datei ist kein gültiger Spielstand.']);
  assert.strictEqual(await page.evaluate('document.title'), before);

  // One far larger than any saved game: the same answer as volpara-cli gives, and only a byte
  // beyond the largest saved game is read of it.
  const huge = path.join(disk, 'huge.vsg');
  fs.writeFileSync(huge, '');
  fs.truncateSync(huge, 4 << 20);
  await menu(page, 's', 'f');
  await page.waitFor(`${openDialog} && document.getElementById("stored-games")`);
  await upload(page, huge);
  assert.deepStrictEqual(await answerBoxes(page), ['Die Datei ist kein gültiger Spielstand.']);
  assert.strictEqual(await page.evaluate('volpara.core.FS.stat("/upload/huge.vsg").size - volpara.storage.largestSavedGame'), 1);
  assert.strictEqual(await page.evaluate('document.title'), before);
  fs.rmSync(disk, {recursive: true, force: true});
}

const steps = [
  languages, accessible, keyboard,
  // The desktop's pictures are at a scale of 1.
  (page) => page.evaluate('localStorage.setItem("volpara-whole-scales", "1")'),
  ...seededStarts.map((start) => (page, base) => compareWithDesktop(page, start, base)),
  historyCharts,
  (page) => page.evaluate('localStorage.removeItem("volpara-whole-scales")'),
  playSaveReloadOpen, helpSound, soundsMatch, fitting, helpBeside, byTouch, soundsWithoutOpus,
  preloadsComplete,
  startFailures,
  namesOutliveReload, unfinishedGame, storageDenied, storageHangs, storageFull, newVersion, offline,
];

runSession('browser test', pageFolder, async () => {
  const launched = await Browser.launch(chromium);
  await launched.page.watch();
  return launched;
}, steps);
