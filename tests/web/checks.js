// What both browsers are tested for alike, through the calls cdp.js and bidi.js share: the
// window fitted and centred on whole device pixels, the keyboard's paths, and the box of a
// page that cannot start.
'use strict';
const assert = require('assert');
const {q, openDialog, anew, load, answerBoxes, menu, newGame, press, choose} = require('./play.js');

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
    {width: 3840, height: 2160, ratio: 1, scale: 3},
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

  // A list refilled for the next panel starts at its top.
  await page.click('#Button4');
  await page.evaluate('document.getElementById("ListBox4").scrollTop = 40');
  await page.key('Escape');
  await page.waitFor('document.getElementById("Button9").hidden');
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

module.exports = {fitting, keyboard, startFailures};
