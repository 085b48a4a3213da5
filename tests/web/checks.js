// What both browsers are tested for alike, through the calls cdp.js and bidi.js share: the
// window fitted and centred on whole device pixels, the keyboard's paths, the box of a page
// that cannot start, the language switch, axe-core's rules, what outlives a reload, and the
// help beside the window.
'use strict';
const assert = require('assert');
const {q, openDialog, storageIdle, anew, load, answerBoxes, menu, newGame, press, choose, axeClean} = require('./play.js');

// Every box of the window, of its open menu and of the open dialogs, and every list entry in
// view, as the device shows it: the edges that miss a whole device pixel. Runs of text inside
// a box (an access key's underline) follow their box's font and are left out, as is what only
// a screen reader reads.
const offGrid = `(() => {
  const ratio = devicePixelRatio, missed = [];
  // Layout keeps lengths in 64ths of a CSS pixel: a device pixel that is not a number of them
  // (0.8 CSS pixels) is met to some hundredths, and painting snaps them.
  const slack = Number.isInteger(64 / ratio) ? 0.01 : 0.2;
  const off = (v) => Math.abs(v * ratio - Math.round(v * ratio)) > slack;
  const roots = [document.getElementById('window'), ...document.querySelectorAll('dialog[open]')];
  for (const root of roots) {
    for (const e of [root, ...root.querySelectorAll('*')]) {
      if (e.getClientRects().length === 0 || e.closest('.unseen, .offscreen')) continue;
      if (getComputedStyle(e).display === 'inline') continue;
      const r = e.getBoundingClientRect();
      if (r.width === 0 || r.height === 0) continue;
      const list = e.tagName === 'OPTION' && e.closest('select');
      if (list) {
        const l = list.getBoundingClientRect();
        if (r.bottom <= l.top || r.top >= l.bottom) continue;
      }
      const edges = [r.left, r.top, r.right, r.bottom];
      if (edges.some(off)) missed.push((e.id || e.className || e.tagName) + ' ' + edges.map((v) => (v * ratio).toFixed(2)).join(' '));
    }
  }
  return missed;
})()`;

// The window centred in any browser window at the largest scale that fits: whole (sharp) from
// 2 up, else fractional, or whole only if the player chose so; the map scaled to it, nothing
// to scroll, and every box of the window, its menus, panels and dialogs on whole device pixels.
async function fitting(page) {
  const sizes = [
    {width: 1920, height: 1080, ratio: 1, scale: 1080 / 602, boxes: true},
    {width: 2560, height: 1440, ratio: 1, scale: 2, boxes: true},
    {width: 3840, height: 2160, ratio: 1, scale: 3, boxes: true},
    {width: 1536, height: 864, ratio: 1.25, scale: 1080 / 602},
    {width: 1280, height: 900, ratio: 1.25, scale: 1125 / 602, boxes: true},
    {width: 844, height: 390, ratio: 3, scale: 1170 / 602, mobile: true},
    {width: 1280, height: 900, ratio: 1, scale: 900 / 602},
    {width: 1280, height: 900, ratio: 1, scale: 1, wholeOnly: true},
    {width: 1000, height: 500, ratio: 1, scale: 1, wholeOnly: true, overflowing: true},
  ];
  for (const size of sizes) {
    await page.setViewport({width: size.width, height: size.height, ratio: size.ratio, mobile: !!size.mobile});
    if ((await page.evaluate('document.querySelector("#whole-scales input").checked')) !== !!size.wholeOnly) {
      await page.click('#whole-scales input');
    }
    // A fractional scale a little lower where lengths rounded to device pixels would not fit.
    const near = Number.isInteger(size.scale) ? 1e-9 : 0.01;
    await page.waitFor(`Math.abs(document.documentElement.dataset.scale - ${size.scale}) < ${near} && document.documentElement.dataset.scale <= ${size.scale + 1e-9}`).catch(async () => {
      throw new Error(`${q(size)}: scale ${await page.evaluate('document.documentElement.dataset.scale')}`);
    });
    const shown = await page.evaluate(`(() => {
      const ratio = devicePixelRatio, w = document.getElementById('window').getBoundingClientRect();
      const map = document.getElementById('map').getBoundingClientRect();
      return {ratio, scale: Number(document.documentElement.dataset.scale), left: w.left * ratio, top: w.top * ratio, right: innerWidth * ratio - w.right * ratio,
        bottom: innerHeight * ratio - w.bottom * ratio, map: [map.width * ratio / 800, map.height * ratio / 560],
        scrolls: document.documentElement.scrollWidth > innerWidth || document.documentElement.scrollHeight > innerHeight};
    })()`);
    const where = q({size, shown});
    assert.strictEqual(shown.ratio, size.ratio, where);
    // The map at the scale, within a device pixel.
    assert.ok(shown.map.every((m) => Math.abs(m - shown.scale) < 1 / 560 + 1e-6), where);
    const unit = Number.isInteger(64 / size.ratio) ? 0.01 : 0.2;
    const whole = (v) => Math.abs(v - Math.round(v)) <= unit;
    assert.ok(whole(shown.left) && whole(shown.top), where);
    if (size.boxes) await boxesOnDevicePixels(page, where);
    if (size.overflowing) continue;
    assert.ok(!shown.scrolls, where);
    assert.ok(shown.left >= 0 && shown.top >= 0 && shown.right >= -unit && shown.bottom >= -unit, where);
    // Centred but for the rounding of its corner down and of a fractional size.
    assert.ok(Math.abs(shown.left - shown.right) <= 2 + 2 * unit && Math.abs(shown.top - shown.bottom) <= 2 + 2 * unit, where);
  }
  // The choice outlives a reload.
  await anew(page, () => page.reload());
  assert.ok(await page.evaluate('document.querySelector("#whole-scales input").checked'));
  assert.strictEqual(await page.evaluate('document.documentElement.dataset.scale'), '1');
  await page.evaluate('document.querySelector("#whole-scales input").click()');
  assert.strictEqual(await page.evaluate('localStorage.getItem("volpara-whole-scales")'), '0');
  await page.resetViewport();
}

const twoFrames = 'new Promise((resolve) => requestAnimationFrame(() => requestAnimationFrame(resolve)))';

// In a running game: the window with a panel and its list, an open menu, the about box with
// a question over it, "Speichern unter", "Verlauf" and "Neues Spiel".
async function boxesOnDevicePixels(page, where) {
  const ratio = await page.evaluate('devicePixelRatio');
  const slack = Number.isInteger(64 / ratio) ? 0.02 : 0.2;
  const strict = Number.isInteger(Number(await page.evaluate('document.documentElement.dataset.scale')));
  const missed = async (what) => {
    await page.evaluate(twoFrames);
    assert.deepStrictEqual(await page.evaluate(offGrid), [], `${what} at ${where}`);
  };
  await press(page, 'Button5');
  await missed('a panel');
  await press(page, 'Button10');
  await page.key('s', {alt: true});
  await page.waitFor('document.activeElement.classList.contains("item")');
  await missed('a menu');
  await page.key('Escape');
  await menu(page, 'h', 'o');
  await page.waitFor(openDialog);
  await page.evaluate(`(volpara.dialogs.messageBox({icon: 'question', caption: 'VOLPARA!', text: 'Probe', buttons: ['&Ja', '&Nein']}), true)`);
  await missed('a message box over the about box');
  // The captions of the strip, the menu bar and the dialogs' buttons start on a whole device
  // pixel too, not centred onto a half one. Their height is the font's, which the line can
  // exceed by an odd number of device pixels at a fractional scale; the glyphs' baseline is
  // rounded when they are drawn, so only their left edge counts there.
  const smeared = await page.evaluate(`Array.from(document.querySelectorAll('#client button.control, #menubar .menu-title, dialog[open] button'))
      .filter((b) => !b.hidden).filter((b) => {
        const range = document.createRange();
        range.selectNodeContents(b);
        const r = range.getBoundingClientRect();
        const off = (v) => Math.abs(v * devicePixelRatio - Math.round(v * devicePixelRatio));
        return off(r.left) > ${slack} || (${strict} && off(r.top) > ${slack});
      }).map((b) => b.id || b.textContent)`);
  assert.deepStrictEqual(smeared, [], `captions at ${where}`);
  await page.click('dialog[open][role=alertdialog] button.default');
  await page.key('Escape');
  await page.waitFor(`!${openDialog}`);
  // The page's own dialog, the history window, and a dialog of the game's.
  for (const [title, item, what] of [['s', 'a', '"Speichern unter"'], ['t', 'v', '"Verlauf"'], ['s', 'n', '"Neues Spiel"']]) {
    await menu(page, title, item);
    await page.waitFor(openDialog);
    await missed(what);
    await page.key('Escape');
    await page.waitFor(`!${openDialog} && !volpara.game.busy`);
  }
}

// The keyboard keeps its place: a panel takes the focus to its first field and gives it back
// when it closes, Tab follows the panel as it is filled, Enter is "OK" and Escape "Abbrechen"
// or close, in the strip, the standings and the help, whose frame passes on the menu keys.
async function keyboard(page, base) {
  await load(page, `${base}?lang=de&seed=3`);
  await newGame(page, {map: 1, name: 'Anna', buildTimes: false});
  const active = 'document.activeElement.id';
  await page.click('#Button1');
  await page.waitFor(`${active} === "ListBox1"`);
  await page.key('Escape');
  await page.waitFor(`document.getElementById("Button9").hidden && ${active} === "Button1"`);

  await choose(page, 'New2');
  await page.waitFor('!document.getElementById("Button9").hidden');
  const order = [await page.evaluate(active)];
  while (order.length < 8 && order[order.length - 1] !== 'Button10') {
    await page.key('Tab');
    order.push(await page.evaluate(active));
  }
  assert.deepStrictEqual(order, ['Edit5', 'ListBox6', 'ListBox4', 'ListBox5', 'Button9', 'Button10']);
  await page.key('Escape');
  await page.waitFor('document.getElementById("Button9").hidden');

  // A list refilled for the next panel starts at its top, and so does one shown again as it
  // was, for the same panel.
  for (let again = 0; again < 2; ++again) {
    await page.click('#Button4');
    await page.waitFor('!document.getElementById("Button9").hidden');
    assert.strictEqual(await page.evaluate('document.getElementById("ListBox4").scrollTop'), 0);
    await page.evaluate('document.getElementById("ListBox4").scrollTop = 40');
    await page.key('Escape');
    await page.waitFor('document.getElementById("Button9").hidden');
  }
  // Money by the keyboard alone: the amount, the city, and Enter.
  await page.click('#Button5');
  assert.strictEqual(await page.evaluate('document.getElementById("ListBox4").scrollTop'), 0);
  await page.waitFor(`${active} === "Edit5"`);
  await page.type('100');
  await page.evaluate('document.getElementById("ListBox4").focus()');
  await page.key('ArrowDown');
  await page.waitFor('document.getElementById("ListBox4").selectedIndex === 0');
  await page.key('Enter');
  assert.deepStrictEqual(await answerBoxes(page), []);
  await page.waitFor(`document.getElementById("Button9").hidden && ${active} === "Button5"`).catch(async (e) => { throw new Error(e.message + await page.evaluate(`JSON.stringify([${active}, document.getElementById("Button9").hidden, document.getElementById("Edit5").value, document.getElementById("ListBox4").selectedIndex])`)); });

  await page.click('#Button8');
  await page.waitFor(`${openDialog} && ${openDialog}.textContent.includes("Spielstand")`);
  await page.key('Escape');
  await answerBoxes(page);
  await page.waitFor(`!${openDialog} && document.title.endsWith("Februar 1750")`);

  const frame = 'document.getElementById("help-page")';
  await page.evaluate('document.getElementById("Button1").focus()');
  await choose(page, 'Contents1');
  await page.waitFor(`!document.getElementById("help").hidden && ${frame}.contentDocument.readyState === "complete" && ${frame}.contentDocument.querySelector("a")`);
  await page.evaluate(`${frame}.contentDocument.querySelector("a").focus()`);
  await page.key('s', {alt: true});
  await page.waitFor('document.activeElement.classList.contains("item")');
  await page.key('Escape');
  await page.evaluate(`${frame}.contentDocument.querySelector("a").focus()`);
  await page.key('Escape');
  await page.waitFor(`document.getElementById("help").hidden && ${active} === "Button1"`);
}


// A page that cannot start says so in one box, with the reason and "Neu laden", and leaves the
// stored games as they were: a picture that does not arrive, and a module that aborts
// because it cannot be compiled.
async function startFailures(page, base) {
  const stored = await page.evaluate('Array.from(volpara.core.FS.readFile("/volpara/saves/probe.vsg"))');
  const reported = page.problems.length;
  const cases = [
    {pattern: '*/pictures/brewery.png', reason: /pictures\/brewery\.png/},
    {pattern: '*/volpara.wasm', reason: /WebAssembly|wasm/i, answer: {type: 'application/wasm', body: 'no module'}},
  ];
  for (const {pattern, reason, answer} of cases) {
    await page.intercept(pattern, answer);
    await page.evaluate('window.volparaLeft = true');
    await page.navigate(`${base}?lang=de`);
    const box = 'document.querySelector("#start-failure[open]")';
    await page.waitFor(`!window.volparaLeft && ${box}`, 20);
    const text = await page.evaluate(`${box}.querySelector(".text").textContent`);
    assert.ok(text.startsWith('VOLPARA! konnte nicht gestartet werden.') && reason.test(text), `${pattern}: ${q(text)}`);
    assert.strictEqual(await page.evaluate(`${box}.querySelector("button").textContent`), 'Neu laden');
    await page.stopIntercepting();
    await anew(page, () => page.click('#start-failure button'));
    const after = await page.evaluate('Array.from(volpara.core.FS.readFile("/volpara/saves/probe.vsg"))');
    assert.deepStrictEqual(after, stored, 'the stored game is untouched');
  }
  // What a failed start reports is its own affair.
  page.problems.length = reported;
}

// The browser's languages choose the game's; the switch beside the window starts it anew in
// another.
async function languages(page, base) {
  await load(page, `${base}?lang=en`);
  assert.strictEqual(await page.evaluate('document.getElementById("Game1").textContent'), 'Game');
  assert.strictEqual(await page.evaluate('document.documentElement.lang'), 'en');
  await anew(page, () => page.click('#languages button[lang="de"]'));
  assert.strictEqual(await page.evaluate('document.getElementById("Game1").textContent'), 'Spiel');
}

async function accessible(page, base) {
  await load(page, `${base}?lang=de&seed=3`);
  await axeClean(page, 'the start page');
  await menu(page, 's', 'n');
  await page.waitFor(`${openDialog} && ${openDialog}.textContent.includes("Neues Spiel")`);
  await axeClean(page, 'the new game dialog');
  await page.click('dialog[open] button.default');
  await answerBoxes(page);
  const name = (control) => page.evaluate(`document.getElementById(${q(control)}).getAttribute('aria-label')`);
  // Each panel, and the names its fields and lists have where the painted prompt misleads.
  const panels = [
    {button: 'Button1', names: {ListBox1: 'Marke'}},
    {button: 'Button2', names: {ListBox1: 'Marke', Edit1: 'Anzahl der Erweiterungen um 100 l'}},
    {button: 'Button3', names: {}},
    {button: 'Button4', names: {ListBox3: 'Marke', Edit5: 'Menge in Litern', ListBox4: 'Zielstadt'}},
    {button: 'Button5', names: {Edit5: 'Betrag in Dollar', ListBox4: 'Zielstadt'}},
    {button: 'Button6', names: {Edit2: 'Preis für Protzinger Bier', Edit3: 'Preis der 2. Marke', Edit4: 'Preis der 3. Marke'}},
    {button: 'Button7', names: {}},
    {item: 'New2', names: {Edit5: 'Menge', ListBox4: 'Ausgangsstadt', ListBox5: 'Zielstadt', ListBox6: 'Ware'}},
    {item: 'MarketShares1', names: {}},
  ];
  for (const panel of panels) {
    if (panel.button) await press(page, panel.button);
    else await choose(page, panel.item);
    await page.waitFor('!document.getElementById("Button9").hidden');
    await axeClean(page, `the panel of ${panel.button || panel.item}`);
    for (const [control, expected] of Object.entries(panel.names)) {
      assert.strictEqual(await name(control), expected, `${panel.button || panel.item}: ${control}`);
    }
    const cancel = await page.evaluate('!document.getElementById("Button10").hidden');
    await press(page, cancel ? 'Button10' : 'Button9');
  }
  // A box with no caption of its own is named by its text.
  await press(page, 'Button1');
  await page.click('#Button9');
  await page.waitFor(`${openDialog} && ${openDialog}.getAttribute('role') === 'alertdialog'`);
  await axeClean(page, 'a message box');
  const boxName = await page.evaluate(`(() => {
    const d = ${openDialog};
    return d.getAttribute('aria-label') || document.getElementById(d.getAttribute('aria-labelledby')).textContent;
  })()`);
  assert.ok(boxName.trim().length > 1, `the box's name, got ${q(boxName)}`);
  await answerBoxes(page);
  await press(page, 'Button10');
  // The standings: each figure by its column and its firm.
  await page.click('#Button8');
  await page.waitFor(`${openDialog} && ${openDialog}.textContent.includes("Spielstand")`);
  await axeClean(page, 'the standings');
  const figures = await page.evaluate(`Array.from(${openDialog}.querySelectorAll('input.field'), (f) => f.getAttribute('aria-label'))`);
  assert.strictEqual(new Set(figures).size, figures.length, `one name for each figure: ${q(figures)}`);
  assert.ok(figures.includes('Marken, Protz & Söhne'), q(figures));
  await page.click('dialog[open] button.default');
  await answerBoxes(page);
  // The new month says the firm's money; a city's figures read as a table under its headings.
  await page.waitFor('/Februar 1750\\. Geld in allen Städten: \\d+ \\$$/.test(document.getElementById("announce").textContent)').catch(async (e) => { throw new Error(e.message + await page.evaluate('document.getElementById("announce").textContent + " | " + document.title')); });
  await page.evaluate(`document.querySelector('#cities button[aria-pressed="true"]').dispatchEvent(new MouseEvent('contextmenu', {bubbles: true, cancelable: true}))`);
  await page.waitFor('document.querySelector("#panel-text table")');
  await axeClean(page, "a city's figures");
  const table = await page.evaluate(`Array.from(document.querySelectorAll('#panel-text table tr'), (r) => Array.from(r.cells, (c) => c.tagName + ' ' + c.textContent))`);
  assert.deepStrictEqual(table[0], ['TH Marke', 'TH Qualität', 'TH Kostenfaktor', 'TH Kapazität', 'TH In Bau', 'TH Angebot', 'TH Preis']);
  assert.ok(table.length === 2 && table[1][0] === 'TD Protzinger Bier' && table[1].length === 7, q(table));
  await press(page, 'Button10');
  for (const item of ['Info1', 'Saveas1', 'Open1', 'Highscore1', 'History1']) {
    await choose(page, item);
    await page.waitFor(openDialog);
    await axeClean(page, `the dialog of ${item}`);
    // A focused list shows the classic dotted frame inside its bevel, not the browser's ring
    // over it.
    const ring = await page.evaluate(`document.activeElement.tagName === 'SELECT' ? getComputedStyle(document.activeElement).outlineStyle : 'dotted'`);
    assert.strictEqual(ring, 'dotted', `the focused list of ${item}`);
    await page.key('Escape');
    await page.waitFor(`!${openDialog}`);
    await answerBoxes(page);
  }
  await choose(page, 'Contents1');
  await page.waitFor('!document.getElementById("help").hidden');
  await axeClean(page, 'the help');
  await page.click('#help-close');
}

// The player's names and the high scores outlive a reload.
async function namesOutliveReload(page, base) {
  await load(page, `${base}?lang=de&seed=9`);
  await newGame(page, {map: 1, name: 'Zora'});
  await page.waitFor(storageIdle);
  const scores = async () => {
    await choose(page, 'Highscore1');
    await page.waitFor(openDialog);
    const shown = await page.evaluate(`Array.from(${openDialog}.querySelectorAll('input'), (i) => i.value)`);
    await page.key('Escape');
    await page.waitFor(`!${openDialog} && !volpara.game.busy`);
    return shown;
  };
  const before = await scores();
  await anew(page, () => page.reload());
  await menu(page, 's', 'n');
  await page.waitFor(`${openDialog} && ${openDialog}.textContent.includes("Neues Spiel")`);
  assert.strictEqual(await page.evaluate('document.querySelector(\'dialog[open] input[data-name="Edit1"]\').value'), 'Zora');
  await page.key('Escape');
  await page.waitFor(`!${openDialog} && !volpara.game.busy`);
  assert.deepStrictEqual(await scores(), before);
}

// A game outlives its page: the tab closed in the middle of a game, the page opened again offers
// it, and "Ja" plays on where it stood; "Ende" lets it go. Storage that becomes full is told once
// a page run for the settings and once for the automatic save, each with its reason.
async function unfinishedGame(page, base) {
  const url = `${base}?lang=de&seed=11`;
  const kept = 'volpara.storage.exists("/volpara/.automatisch/spiel.vsg")';
  await load(page, url);
  await newGame(page, {map: 1, name: 'Rita'});
  await playMonth(page, 'Februar 1750');
  await page.waitFor(storageIdle);
  const caption = await page.evaluate('document.title');
  assert.ok(await page.evaluate(kept));
  await page.navigate('about:blank');
  assert.ok(await load(page, url, {resume: true}), 'the unfinished game is offered');
  assert.strictEqual(await page.evaluate('document.title'), caption);
  assert.ok(await page.evaluate('volpara.game.running && !document.getElementById("Button8").hidden'));
  const offered = await anew(page, async () => {
    await menu(page, 's', 'e');
    await page.waitFor(`${openDialog} && ${openDialog}.textContent.includes("Wollen Sie das Spiel wirklich beenden?")`);
    await page.key('j');
  });
  assert.ok(!offered, 'a game left by "Ende" is not offered');
  assert.ok(!(await page.evaluate(kept)));

  await newGame(page, {map: 1, name: 'Olga'});
  await page.waitFor(storageIdle);
  await page.evaluate(`window.boxesSeen = [];
    const shown = volpara.dialogs.messageBox.bind(volpara.dialogs);
    volpara.dialogs.messageBox = (shape) => { boxesSeen.push(shape.caption + ': ' + shape.text); return shown(shape); };
    IDBObjectStore.prototype.put = function () { throw new DOMException('full', 'QuotaExceededError'); };`);
  const settings = 'Dateifehler: Die Einstellungen konnten nicht gespeichert werden.\nAuf dem Datenträger ist nicht genug Platz frei.';
  const automatic = 'Dateifehler: Das Spiel kann nicht automatisch gespeichert werden.\nAuf dem Datenträger ist nicht genug Platz frei.';
  const seen = async () => {
    const boxes = await page.evaluate('boxesSeen');
    return [boxes.filter((b) => b === settings).length, boxes.filter((b) => b === automatic).length];
  };
  // Each box of a failure comes once the storage has answered.
  const settle = async () => {
    await page.waitFor('!volpara.storage.syncing');
    await answerBoxes(page);
  };
  for (const name of ['Paul', 'Quirin']) {
    await newGame(page, {map: 1, name});
    await settle();
    await playMonth(page, 'Februar 1750');
    await settle();
    assert.deepStrictEqual(await seen(), [1, 1], `told once each, after ${name}`);
  }
  assert.ok(await page.evaluate('document.title.startsWith("VOLPARA! - Quirin in ")'));
}

// "Nächste Runde", the standings, and the month after.
async function playMonth(page, next) {
  await page.click('#Button8');
  await page.waitFor(`${openDialog} && ${openDialog}.textContent.includes("Spielstand")`);
  await page.click('dialog[open] button.default');
  await answerBoxes(page);
  await page.waitFor(`document.title.endsWith(${q(next)})`);
}

// The help opens beside or below the window where there is room, never over the map, all of
// it in view; on a phone in landscape it takes the whole page, all of it in view.
async function helpBeside(page) {
  const sizes = [
    {width: 1920, height: 1080, ratio: 1, docked: true},
    {width: 1280, height: 900, ratio: 1, docked: true},
    {width: 1280, height: 1440, ratio: 1, docked: true},
    {width: 844, height: 390, ratio: 3, docked: false},
  ];
  for (const size of sizes) {
    await page.setViewport({width: size.width, height: size.height, ratio: size.ratio, mobile: size.ratio > 1});
    await choose(page, 'Contents1');
    await page.waitFor('!document.getElementById("help").hidden');
    const shown = await page.evaluate(`(() => {
      const box = (id) => { const r = document.getElementById(id).getBoundingClientRect(); return {left: r.left, top: r.top, right: r.right, bottom: r.bottom}; };
      // Its caption and buttons at the browser's own size, as its text is, at any scale.
      const sizes = Array.from(document.querySelectorAll('#help, #help *'), (e) => getComputedStyle(e).fontSize);
      return {help: box('help'), map: box('map'), window: box('window'), width: innerWidth, height: innerHeight,
        fonts: Array.from(new Set(sizes))};
    })()`);
    const where = q({size, shown});
    const {help, map} = shown;
    assert.deepStrictEqual(shown.fonts, ['11px'], where);
    const apart = help.left >= map.right || help.right <= map.left || help.top >= map.bottom || help.bottom <= map.top;
    assert.strictEqual(apart, size.docked, where);
    if (!size.docked) assert.ok(help.left === 0 && help.top === 0 && help.right === shown.width && help.bottom === shown.height, where);
    assert.ok(help.left >= 0 && help.top >= 0 && help.right <= shown.width + 0.01 && help.bottom <= shown.height + 0.01, where);
    assert.ok(shown.window.left >= 0 && shown.window.top >= 0 && shown.window.right <= shown.width + 0.01 && shown.window.bottom <= shown.height + 0.01, where);
    await page.click('#help-close');
    await page.waitFor('document.getElementById("help").hidden');
  }
  await page.resetViewport();
}

module.exports = {fitting, keyboard, startFailures, languages, accessible, namesOutliveReload, unfinishedGame,
  playMonth, helpBeside};
