// What the browser tests do as a player does, through any driver whose page offers
// evaluate, waitFor, click, mouse, key, type and navigate (cdp.js for Chromium, bidi.js for
// Firefox).
'use strict';
const assert = require('assert');
const fs = require('fs');

const q = JSON.stringify;
const openDialog = 'document.querySelector("dialog[open]")';
// Every file the game wrote is in IndexedDB.
const storageIdle = '!volpara.game.busy && !volpara.storage.syncing && volpara.storage.describe() === volpara.storage.snapshot';

// Runs `action`, which leaves the page, and waits until the page that follows is ready. A game
// an earlier page left unfinished is offered before that: played on with `resume`, else let go.
// Resolves with whether it was offered.
async function anew(page, action, {resume = false} = {}) {
  await page.evaluate('window.volparaLeft = true');
  await action();
  await page.waitFor('!window.volparaLeft', 20);
  await page.waitFor(`document.body.dataset.ready === "true" || ${openDialog}`, 20);
  const offered = await page.evaluate('document.body.dataset.ready !== "true"');
  if (offered) {
    // "Ja" is the default button.
    if (resume) await page.click('dialog[open] button.default');
    else await page.key('n');
  }
  await page.waitFor('document.body.dataset.ready === "true"', 20);
  // The page's modules, for the conditions below to look into.
  await page.evaluate('import("./main.js").then((m) => { window.volpara = m; })');
  await page.waitFor('!volpara.game.busy');
  return offered;
}

async function load(page, url, options) {
  return anew(page, () => page.navigate(url), options);
}

// Presses the default button of every message box until none is open; returns their texts.
async function answerBoxes(page) {
  const texts = [];
  for (;;) {
    await page.waitFor(`!volpara.game.busy || ${openDialog}`);
    const box = await page.evaluate(
        `(() => { const d = ${openDialog}; return d && d.getAttribute('role') === 'alertdialog' ? d.querySelector('.text').textContent : null; })()`);
    if (box === null) return texts;
    texts.push(box);
    await page.click('dialog[open] button.default');
  }
}

// "Spiel" by its access key, then an item by its own.
async function menu(page, title, item) {
  await page.key(title, {alt: true});
  await page.waitFor('document.activeElement.classList.contains("item")').catch(async (e) => {
    throw new Error(e.message + ' ' + await page.evaluate('JSON.stringify({open: volpara.dialogs.open, busy: volpara.game.busy, active: document.activeElement.outerHTML.slice(0, 80), dialogs: Array.from(document.querySelectorAll("dialog[open]"), (d) => d.textContent.slice(0, 80))})'));
  });
  await page.key(item);
}

async function newGame(page, {map, name, buildTimes = true}) {
  await menu(page, 's', 'n');
  await page.waitFor(`${openDialog} && ${openDialog}.textContent.includes("Neues Spiel")`);
  await page.click(`dialog[open] .choice:nth-of-type(${map}) input[type=radio], dialog[open] [data-name="RadioButton${map}"] input`);
  await page.evaluate('document.querySelector(\'dialog[open] input[data-name="Edit1"]\').select()');
  await page.click('dialog[open] input[data-name="Edit1"]');
  await page.evaluate('document.querySelector(\'dialog[open] input[data-name="Edit1"]\').select()');
  await page.type(name);
  // "2-Spieler-Modus" opens the second name and closes it again.
  const second = 'document.querySelector(\'dialog[open] input[data-name="Edit2"]\').disabled';
  assert.strictEqual(await page.evaluate(second), true);
  await page.click('dialog[open] [data-name="CheckBox2"]');
  assert.strictEqual(await page.evaluate(second), false);
  await page.click('dialog[open] [data-name="CheckBox2"]');
  assert.strictEqual(await page.evaluate(second), true);
  const ticked = await page.evaluate('document.querySelector(\'dialog[open] input[data-name="CheckBox3"]\').checked');
  if (ticked !== buildTimes) await page.click('dialog[open] [data-name="CheckBox3"]');
  await page.click('dialog[open] button.default');
  const boxes = await answerBoxes(page);
  assert.ok(boxes.some((t) => t.startsWith('Sie übernehmen die ')), `takeover message, got ${q(boxes)}`);
  await page.waitFor(`document.title.startsWith(${q('VOLPARA! - ' + name + ' in ')})`);
}

async function press(page, control) {
  await page.click('#' + control);
  return answerBoxes(page);
}

async function chooseEntry(page, list, startingWith) {
  const index = await page.evaluate(`Array.from(document.getElementById(${q(list)}).options).findIndex((o) => o.text.startsWith(${q(startingWith)}))`);
  assert.ok(index >= 0, `${list} offers ${startingWith}`);
  // A click on the first entry, then the arrow keys, as a list box shows only a few rows.
  await page.click(`#${list} option:nth-child(1)`);
  for (let i = 0; i < index; ++i) await page.key('ArrowDown');
  await page.waitFor(`document.getElementById(${q(list)}).selectedIndex === ${index}`);
}

// Polls a condition outside the page, such as a file the browser writes.
async function until(condition, seconds = 10) {
  const end = Date.now() + seconds * 1000;
  while (!condition()) {
    if (Date.now() > end) throw new Error('timed out');
    await new Promise((resolve) => setImmediate(resolve));
  }
}

// Where a city's name lies on the page, in CSS pixels.
function cityPoint(page, city) {
  return page.evaluate(`(() => {
    const [x, y] = volpara.strip.cityPoints[${city}];
    const r = document.getElementById('map').getBoundingClientRect();
    // A mouse event's point is whole CSS pixels: the first one inside the game's pixel.
    const inside = (start, size, n) => Math.ceil(start + n * size + 1e-6);
    return {x: inside(r.left, r.width / 800, x), y: inside(r.top, r.height / 560, y)};
  })()`);
}

async function clickCity(page, city) {
  const point = await cityPoint(page, city);
  await page.mouse(point.x, point.y);
  await answerBoxes(page);
}

// A menu item by its name, as a player opens it by its keys.
async function choose(page, item) {
  const keys = await page.evaluate(`(() => {
    const item = document.getElementById(${q(item)});
    return [item.closest('.menu').querySelector('.menu-title').dataset.key, item.dataset.key];
  })()`);
  await menu(page, ...keys);
}

// axe-core's rules in the page: no violation of serious or critical impact.
const axeSource = fs.readFileSync(require.resolve('axe-core/axe.min.js'), 'utf8');
async function axeClean(page, where) {
  await page.evaluate(`window.axe ? true : ((0, eval)(${q(axeSource)}), true)`);
  const found = await page.evaluate(`axe.run(document, {resultTypes: ['violations']}).then((r) => r.violations
      .filter((v) => v.impact === 'serious' || v.impact === 'critical')
      .map((v) => v.id + ': ' + v.nodes.map((n) => n.target.join(' ')).join(', ')))`);
  assert.deepStrictEqual(found, [], where);
}

module.exports = {q, openDialog, storageIdle, anew, load, answerBoxes, menu, newGame, press, chooseEntry, cityPoint,
  until, clickCity, choose, axeClean};
