#!/usr/bin/env node
// The browser version in headless Chromium from a local server that compresses with gzip and
// answers revalidations, as a real one does. Each run is a first visit in a fresh browser
// profile, then a second visit in the same one. Per run: the time from the page's request to
// the first painted game window; to a started game (a new game through the menu, its dialogs
// answered at once); and the bytes the server sent for the first visit until the sounds are in
// (and, where the page has one, its service worker holds every file), and for the second.
// At the end one press of "Nächste Runde" in the page, and one fitting of the window to a
// 1920 x 1080 browser window (with the page's whole-device-pixel pass where it has one).
// Prints min and median of each.
//
//     node bench/web_page.js [PAGE_FOLDER=build-web/web] [RUNS=7] [CHROMIUM=/usr/bin/chromium]
'use strict';
const path = require('path');
const {Browser} = require('../tests/web/cdp.js');
const {serve} = require('../tests/web/static_server.js');

const [folder = 'build-web/web', runs = '7', chromium = '/usr/bin/chromium'] = process.argv.slice(2);

const median = (values) => {
  const s = [...values].sort((a, b) => a - b);
  return s.length % 2 ? s[(s.length - 1) / 2] : (s[s.length / 2 - 1] + s[s.length / 2]) / 2;
};

// The page's parts under one name, in today's page (ES modules) and in the page before them
// (classic scripts sharing globals), so that both can be measured alike.
const parts = `(async () => {
  if (window.bench) return true;
  if (typeof VolparaPage !== 'undefined') {
    window.bench = {game: VolparaPage, audio: gameAudio, dialogs: VolparaPage.dialogs, ccall: (...a) => Module.ccall(...a)};
  } else {
    const m = await import('./main.js');
    window.bench = {game: m.game, audio: m.audio, dialogs: m.dialogs, ccall: (...a) => m.core.ccall(...a)};
  }
  return true;
})()`;

async function visit(page, url, server) {
  const before = server.bytesSent();
  await page.evaluate('window.volparaLeft = true').catch(() => {});
  await page.send('Page.navigate', {url});
  const box = 'document.querySelector("dialog[open]")';
  await page.waitFor(`!window.volparaLeft && (document.body.dataset.ready === "true" || ${box})`, 30);
  // The game the first visit left running is offered again: let go.
  if (await page.evaluate(`document.body.dataset.ready !== "true"`)) await page.key('n');
  await page.waitFor('document.body.dataset.ready === "true"', 30);
  await page.evaluate(parts);
  const start = 'performance.getEntriesByType("navigation")[0].requestStart';
  const firstPaint = await page.evaluate(`bench.game.firstPaint - ${start}`);
  // A new game at once: the dialogs answered without the player.
  const started = await page.evaluate(`(async () => {
    bench.dialogs.run = async () => 'accepted';
    bench.dialogs.messageBox = async () => 0;
    await bench.ccall('volpara_menu', 'number', ['number'], [Number(document.getElementById('New1').dataset.command)], {async: true});
    return performance.now() - ${start};
  })()`);
  await page.waitFor('Object.keys(bench.audio.files).length === 11', 30);
  await page.evaluate(`!navigator.serviceWorker || !document.querySelector('link[rel=manifest]') ||
      navigator.serviceWorker.ready.then(() => true)`);
  // What is still on its way when the page is ready.
  await new Promise((resolve) => setTimeout(resolve, 500));
  return {firstPaint, started, bytes: server.bytesSent() - before};
}

(async () => {
  const server = await serve(path.resolve(folder));
  const url = `http://127.0.0.1:${server.address().port}/index.html?lang=de`;
  const first = [], second = [];
  let presses = [], fits = [];
  for (let run = 0; run < Number(runs); ++run) {
    const {browser, page} = await Browser.launch(chromium);
    await page.send('Page.enable');
    first.push(await visit(page, url, server));
    second.push(await visit(page, url, server));
    if (run === Number(runs) - 1) {
      presses = await pressTimes(page);
      fits = await fitTimes(page);
    }
    await browser.close();
  }
  server.closeAllConnections();
  server.close();
  const show = (label, values, digits, unit) => console.log(`${label}, ${values.length} runs: min ${Math.min(...values).toFixed(digits)}${unit}, median ${median(values).toFixed(digits)}${unit}`);
  show('first paint after the request (ms)', first.map((v) => v.firstPaint), 1, '');
  show('a started game after the request (ms)', first.map((v) => v.started), 1, '');
  show('first visit, sent by the server with gzip (KB)', first.map((v) => v.bytes / 1000), 1, '');
  show('second visit, sent by the server (KB)', second.map((v) => v.bytes / 1000), 1, '');
  show('second visit: first paint after the request (ms)', second.map((v) => v.firstPaint), 1, '');
  show(`a press of "Nächste Runde" in the page (ms), ${presses.length} presses from month 11`, presses, 3, '');
  show(`fitting the window to 1920 x 1080 (ms), ${fits.length} times`, fits, 3, '');
})().catch((error) => {
  console.error(error.stack || String(error));
  process.exit(1);
});

// One press of "Nächste Runde" in the page, mid-game: the core's month, the painting and the
// mirroring, without the standings dialog. Presses that end in a box are not counted.
async function pressTimes(page) {
  await page.evaluate(`(async () => {
    await bench.ccall('volpara_menu', 'number', ['number'],
        [Number(document.getElementById('Bestopponent1').dataset.command)], {async: true});
  })()`);
  return page.evaluate(`(async () => {
    const times = [];
    for (let i = 0; i < 60; ++i) {
      let box = false;
      bench.dialogs.messageBox = async () => { box = true; return 0; };
      const start = performance.now();
      await bench.ccall('volpara_button', 'number', ['number'], [7], {async: true});
      const time = performance.now() - start;
      if (!box && i >= 10) times.push(time);
    }
    return times;
  })()`);
}

// fit() and the layout it causes, alternately to 1920 x 1080 and 1919 x 1080 so that each one
// has something to do; in a page that lays the window out in device pixels, with that pass.
async function fitTimes(page) {
  const times = [];
  for (let i = 0; i < 40; ++i) {
    await page.send('Emulation.setDeviceMetricsOverride', {width: 1920 - (i % 2), height: 1080, deviceScaleFactor: 1, mobile: false});
    times.push(await page.evaluate(`(async () => {
      const {fit} = await import('./zoom.js');
      const pixels = await import('./device_pixels.js').catch(() => null);
      const start = performance.now();
      fit();
      if (pixels) pixels.snapToDevicePixels();
      document.getElementById('window').getBoundingClientRect();
      return performance.now() - start;
    })()`));
  }
  await page.send('Emulation.clearDeviceMetricsOverride');
  return times.slice(10);
}
