// The browser version in a real headless Firefox: a new game, a brewery, a month, a save into
// the browser's storage that outlives a reload, and the saved game opened again, axe-core's
// rules on the way; and what the Chromium test checks alike in both browsers (checks.js): the
// language switch, axe-core on every panel and dialog, the keyboard, fitting on whole device
// pixels, the help beside the window, the failure box, and what outlives a reload.
//
// node firefox_test.js PAGE_FOLDER [FIREFOX]
'use strict';
const assert = require('assert');
const {FirefoxPage} = require('./bidi.js');
const {fitting, keyboard, startFailures, languages, accessible, namesOutliveReload, unfinishedGame,
  helpBeside} = require('./checks.js');
const {openDialog, storageIdle, anew, load, answerBoxes, menu, newGame, press, chooseEntry,
  clickCity, axeClean} = require('./play.js');
const {runSession} = require('./session.js');

const [pageFolder, firefox = '/usr/bin/firefox-esr'] = process.argv.slice(2);

async function playSaveReloadOpen(page, base) {
  await load(page, `${base}?lang=de&seed=5`);
  await axeClean(page, 'the start page');
  await newGame(page, {map: 1, name: 'Anna', buildTimes: false});
  // A brewery at home by mouse, a month by keyboard.
  const cities = await page.evaluate('Array.from(document.querySelectorAll("#cities button"), (b) => b.textContent)');
  const caption = await page.evaluate('document.title');
  const other = (cities.findIndex((name) => caption.includes(' in ' + name + ',')) + 1) % cities.length;
  // Money to a neighbour, typed into its field, and a brewery there.
  await press(page, 'Button5');
  // Nine cities in a list of four rows: its scroll bar shows, and takes its room.
  const bar = await page.evaluate('(() => { const l = document.getElementById("ListBox4"); return [l.scrollHeight > l.clientHeight, l.offsetWidth - l.clientWidth]; })()');
  assert.ok(bar[0] && bar[1] >= 8, `the list's scroll bar: ${JSON.stringify(bar)}`);
  await axeClean(page, 'the transfer panel');
  await page.click('#Edit5');
  await page.evaluate('document.getElementById("Edit5").select()');
  await page.type('19900');
  await chooseEntry(page, 'ListBox4', cities[other]);
  assert.deepStrictEqual(await press(page, 'Button9'), []);
  await clickCity(page, other);
  await press(page, 'Button1');
  await page.waitFor('document.getElementById("ListBox1").options.length > 0');
  await chooseEntry(page, 'ListBox1', '');
  assert.deepStrictEqual(await press(page, 'Button9'), []);
  await page.evaluate('document.getElementById("Button8").focus()');
  await page.key('Enter');
  await page.waitFor(`${openDialog} && ${openDialog}.textContent.includes("Spielstand")`);
  await axeClean(page, 'the standings');
  await page.key('Enter');
  await answerBoxes(page);
  await page.waitFor('document.title.endsWith("Februar 1750")');
  await menu(page, 's', 'a');
  await page.waitFor(`${openDialog} && document.getElementById("file-name")`);
  await page.type('probe');
  await page.key('Enter');
  await page.waitFor(storageIdle);
  const asked = page.leaveQuestions;
  await anew(page, () => page.reload());
  assert.strictEqual(page.leaveQuestions, asked + 1, 'leaving a running game asks first');

  await menu(page, 's', 'f');
  await page.waitFor(`${openDialog} && document.getElementById("stored-games")`);
  await chooseEntry(page, 'stored-games', 'probe.vsg');
  await page.click('dialog[open] button.default');
  await answerBoxes(page);
  await page.waitFor('document.title.endsWith("Februar 1750")');
  // The brewery is there, its city chosen by its button as a player who cannot see the map does.
  await page.evaluate(`document.querySelectorAll('#cities button')[${other}].focus()`);
  await page.key('Enter');
  await page.waitFor(`document.querySelectorAll('#cities button')[${other}].getAttribute('aria-pressed') === 'true'`);
  await press(page, 'Button2');
  await page.waitFor('document.getElementById("ListBox1").options.length === 1');
}

runSession('firefox test', pageFolder, () => FirefoxPage.launch(firefox), [
  languages, accessible, keyboard, playSaveReloadOpen, fitting, helpBeside, startFailures,
  namesOutliveReload, unfinishedGame,
]);
