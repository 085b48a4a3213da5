// A network game in two real headless Chromiums against a real volpara-server: player one
// makes the game with "Über das Netz spielen", player two opens the link; both play several
// months through the page's own controls, each only in turn, one reloading in the middle.
// The other's window follows every action, and at the end both pages and the server hold the
// same state hash.
//
// node online_test.js PAGE_FOLDER SERVER_PROGRAM [CHROMIUM]
'use strict';
const assert = require('assert');
const {spawn} = require('child_process');
const fs = require('fs');
const os = require('os');
const path = require('path');
const {Browser} = require('./cdp.js');
const {q, openDialog, cityPoint} = require('./play.js');

const [pageFolder, serverProgram, chromium = '/usr/bin/chromium'] = process.argv.slice(2);
const months = 4;

function startServer(data, port = 0) {
  const child = spawn(serverProgram, ['--listen', `127.0.0.1:${port}`, '--web', pageFolder, '--data', data],
      {stdio: ['ignore', 'pipe', 'pipe']});
  // The server's log of game events, shown when the test fails.
  child.log = '';
  child.stderr.on('data', (chunk) => { child.log += chunk; });
  return new Promise((resolve, reject) => {
    let out = '';
    child.stdout.on('data', (chunk) => {
      out += chunk;
      const match = /listening on (http:\/\/[^\s]+)/.exec(out);
      if (match) resolve({child, base: match[1].replace(/\/?$/, '/')});
    });
    child.on('exit', (code) => reject(new Error(`volpara-server ended (${code}): ${out}`)));
  });
}

async function ready(page) {
  await page.waitFor('document.body.dataset.ready === "true"', 30);
  await page.evaluate('import("./main.js").then((m) => { window.volpara = m; })');
  await page.waitFor('window.volpara && !volpara.game.busy');
}

async function load(page, url) {
  await page.evaluate('window.volparaLeft = true');
  await page.send('Page.navigate', {url});
  await page.waitFor('!window.volparaLeft', 20);
  await ready(page);
}

const online = (page) => page.evaluate('volpara.online.state');
const inStep = 'volpara.online.state.phase === "in-step" && !volpara.game.busy';

// Presses the default button of every box and dialog until none is open.
async function answerAll(page) {
  for (;;) {
    await page.waitFor(`!volpara.game.busy || ${openDialog}`);
    if (!(await page.evaluate(`!!${openDialog}`))) return;
    await page.click('dialog[open] button.default');
  }
}

async function press(page, control) {
  await page.click('#' + control);
  await answerAll(page);
}

// One of the game's presses on the map, at a city's name.
async function clickCity(page, city) {
  const point = await cityPoint(page, city);
  await page.mouse(point.x, point.y);
  await answerAll(page);
}

const visible = (page, id) => page.evaluate(`!document.getElementById(${q(id)}).hidden`);

// A turn of the player in turn: a city chosen, a price typed, a brewery's brand selected, and
// "Nächste Runde"; after each action the other window shows the very same game.
async function playTurn(acting, watching, turn, check) {
  await clickCity(acting, turn % 10);
  await check();
  await press(acting, 'Button6');
  await check();
  if (await visible(acting, 'Edit2')) {
    await acting.evaluate('document.getElementById("Edit2").select()');
    await acting.click('#Edit2');
    await acting.evaluate('document.getElementById("Edit2").select()');
    await acting.type(`${2 + (turn % 3)},50`);
  }
  await press(acting, 'Button9');
  await check();
  if (await visible(acting, 'Button10')) await press(acting, 'Button10');
  await press(acting, 'Button1');
  await check();
  if (await visible(acting, 'ListBox1') &&
      await acting.evaluate('document.getElementById("ListBox1").options.length > 0')) {
    await acting.click('#ListBox1 option:nth-child(1)');
    await acting.waitFor('document.getElementById("ListBox1").selectedIndex === 0');
  }
  await press(acting, 'Button9');
  await check();
  if (await visible(acting, 'Button10')) await press(acting, 'Button10');
  // A new brand: a box for the acting player (too little money, or the offer's question).
  await press(acting, 'Button7');
  if (await visible(acting, 'Button9')) await press(acting, 'Button9');
  await check();
  if (await visible(acting, 'Button10')) await press(acting, 'Button10');
  // The other window takes no input meanwhile.
  assert.strictEqual(await watching.evaluate('document.getElementById("Button8").disabled'), true);
  await press(acting, 'Button8');
  await check();
}

// The server's own hash of the game, from a connection of its own that joins seat 1.
function serverHash(page, fragment) {
  return page.evaluate(`new Promise((resolve, reject) => {
    const link = new URLSearchParams(${q(fragment)});
    const url = new URL('ws', location.href);
    url.protocol = 'ws:';
    url.hash = url.search = '';
    const socket = new WebSocket(url.href);
    socket.onopen = () => socket.send(JSON.stringify({type: 'join', game: link.get('game'),
      seat: Number(link.get('seat')), secret: link.get('secret')}));
    socket.onmessage = (event) => {
      const m = JSON.parse(event.data);
      socket.close();
      if (m.type === 'state') resolve(m.hash); else reject(new Error(event.data));
    };
    socket.onerror = () => reject(new Error('no connection'));
  })`);
}

async function main() {
  const data = fs.mkdtempSync(path.join(os.tmpdir(), 'volpara-online-'));
  let {child: server, base} = await startServer(data);
  const one = await Browser.launch(chromium);
  const two = await Browser.launch(chromium);
  try {
    const a = one.page, b = two.page;
    await a.send('Page.enable');
    await b.send('Page.enable');
    await load(a, `${base}?lang=de`);
    await a.waitFor('!document.getElementById("online-play").hidden');
    assert.strictEqual(await a.evaluate('document.getElementById("online-play").textContent'), 'Über das Netz spielen');

    // The usual new-game dialog, for two and fixed so.
    await a.click('#online-play');
    await a.waitFor(`${openDialog} && ${openDialog}.textContent.includes("Neues Spiel")`);
    const box = 'document.querySelector(\'dialog[open] input[data-name="CheckBox2"]\')';
    assert.deepStrictEqual(await a.evaluate(`[${box}.checked, ${box}.disabled]`), [true, true]);
    for (const [field, name] of [['Edit1', 'Anna'], ['Edit2', 'Ben']]) {
      await a.evaluate(`document.querySelector('dialog[open] input[data-name="${field}"]').select()`);
      await a.click(`dialog[open] input[data-name="${field}"]`);
      await a.evaluate(`document.querySelector('dialog[open] input[data-name="${field}"]').select()`);
      await a.type(name);
    }
    await a.click('dialog[open] button.default');
    // The links: player two's to pass on, player one's own in the address.
    await a.waitFor(`${openDialog} && document.querySelector('dialog[open] input[data-link="other"]')`, 20);
    const other = await a.evaluate('document.querySelector(\'dialog[open] input[data-link="other"]\').value');
    const own = await a.evaluate('document.querySelector(\'dialog[open] input[data-link="own"]\').value');
    assert.match(other, /#game=[0-9a-f]{16}&seat=2&secret=[0-9a-f]{32}$/);
    assert.strictEqual(await a.evaluate('location.href'), own);
    await a.click('dialog[open] button.default');
    await a.waitFor(inStep, 20);

    // Player two's browser speaks English: the page takes the game's language, once.
    await b.send('Emulation.setLocaleOverride', {locale: 'en-US'}).catch(() => {});
    // A link cut short opens nothing and says so.
    await load(b, other.slice(0, -4));
    await b.waitFor(`${openDialog} && ${openDialog}.getAttribute('role') === 'alertdialog'`);
    assert.match(await b.evaluate(`${openDialog}.textContent`), /incomplete or damaged/);
    assert.strictEqual((await online(b)).active, false);
    await b.click('dialog[open] button.default');
    // Not load(): the page is replaced once more while it starts.
    await b.send('Page.navigate', {url: other});
    await b.waitFor('location.search.includes("lang=de") && document.body.dataset.ready === "true"', 30);
    await ready(b);
    await b.waitFor(inStep, 20);
    assert.strictEqual(await b.evaluate('document.getElementById("Game1").textContent'), 'Spiel');
    // The acting window is ahead: the other catches up with it.
    const sameGame = async (ahead = a, behind = b) => {
      const say = async (e) => { throw new Error(`${e.message}: ${q(await online(a))} ${q(await online(b))}`); };
      await ahead.waitFor(inStep, 20).catch(say);
      const hash = (await online(ahead)).hash;
      await behind.waitFor(`${inStep} && volpara.online.state.hash === ${q(hash)}`, 20).catch(say);
      // The boxes of a command appear only where it was made.
      assert.strictEqual(await behind.evaluate(`!!${openDialog}`), false, 'no box on the other window');
    };
    await sameGame();
    assert.ok((await online(a)).status.length > 0, 'a line says whose turn it is');
    // For a look at both windows: VOLPARA_ONLINE_SHOTS=folder.
    const shots = process.env.VOLPARA_ONLINE_SHOTS;
    const shoot = async (page, name) => {
      if (shots) fs.writeFileSync(path.join(shots, name + '.png'), await page.screenshot({x: 0, y: 0, width: 1024, height: 800}));
    };
    await shoot(a, 'one');
    await shoot(b, 'two');

    let turn = 0;
    let reloaded = false;
    const firstMonth = await a.evaluate('document.title');
    for (; turn < months * 2; ++turn) {
      const aTurn = (await online(a)).myTurn;
      const [acting, watching] = aTurn ? [a, b] : [b, a];
      assert.strictEqual((await online(watching)).myTurn, false, 'one player in turn at a time');
      await playTurn(acting, watching, turn, () => sameGame(acting, watching));
      // The turn passed: the other player is told and may act.
      await watching.waitFor('volpara.online.state.myTurn && volpara.online.state.mayAct', 20);
      assert.match(await watching.evaluate('document.title'), /^Sie sind am Zug – /);
      if (!reloaded && turn === months - 1) {
        // Player two closes and opens the tab again in the middle of the game: it continues.
        reloaded = true;
        await b.evaluate('window.volparaLeft = true');
        await b.send('Page.reload');
        await b.waitFor('!window.volparaLeft', 20);
        await ready(b);
        await b.waitFor(inStep, 20);
        await sameGame();
      }
      if (turn === months) {
        // The server dies and comes back on its address: both windows say so, take no input
        // meanwhile, and are back in step by themselves.
        server.kill('SIGKILL');
        await new Promise((resolve) => server.once('exit', resolve));
        for (const page of [a, b]) {
          await page.waitFor('volpara.online.state.phase === "waiting" && !volpara.online.state.mayAct', 20);
          assert.match(await page.evaluate('document.getElementById("online-status").textContent'), /Keine Verbindung/);
          assert.strictEqual(await page.evaluate('document.getElementById("Button8").disabled'), true);
        }
        await shoot(a, 'lost');
        ({child: server} = await startServer(data, new URL(base).port));
        await a.waitFor(inStep, 30);
        await b.waitFor(inStep, 30);
        await sameGame();
      }
    }
    assert.notStrictEqual(await a.evaluate('document.title'), firstMonth);
    await sameGame();
    const hash = (await online(a)).hash;
    assert.strictEqual((await online(b)).hash, hash);
    assert.strictEqual(await serverHash(a, new URL(own).hash.slice(1)), hash);
    // Followed command by command: no window needed the server's snapshot to catch up.
    assert.deepStrictEqual([(await online(a)).resyncs, (await online(b)).resyncs], [0, 0]);
    // "Neu" in a network game asks first: "Nein" stays, "Ja" leaves it (the address forgets
    // the link) and goes on to the new-game dialog.
    const leave = async (answer) => {
      await a.key('s', {alt: true});
      await a.waitFor('document.activeElement.classList.contains("item")');
      await a.key('n');
      await a.waitFor(`${openDialog} && ${openDialog}.textContent.includes("verlassen")`);
      await a.click(`dialog[open] .row button:nth-child(${answer === 'yes' ? 1 : 2})`);
    };
    await leave('no');
    await a.waitFor(`!${openDialog} && !volpara.game.busy`);
    assert.strictEqual((await online(a)).active, true);
    await leave('yes');
    await a.waitFor(`${openDialog} && ${openDialog}.textContent.includes("Neues Spiel")`);
    assert.deepStrictEqual([(await online(a)).active, await a.evaluate('location.hash')], [false, '']);
    await a.click('dialog[open] [data-name="CancelBtn"], dialog[open] button:not(.default)');
    console.log(`online: ${turn} turns, both pages and the server at ${hash}`);
  } catch (error) {
    console.error(server.log);
    throw error;
  } finally {
    await one.browser.close();
    await two.browser.close();
    server.kill('SIGTERM');
    fs.rmSync(data, {recursive: true, force: true});
  }
}

main().catch((error) => {
  console.error(error);
  process.exit(1);
});
