#!/usr/bin/env node
// The browser version in headless Chromium from a local server: the time from the page's
// request to the first painted game window, what the page downloads (before any compression)
// until its sounds are in, and one press of "Nächste Runde" in the page. Every load is fresh,
// with the cache off. Prints min and median of the times and the bytes by kind.
//
//     node bench/web_page.js [PAGE_FOLDER=build-web/web] [RUNS=15] [CHROMIUM=/usr/bin/chromium]
'use strict';
const path = require('path');
const {Browser} = require('../tests/web/cdp.js');
const {serve} = require('../tests/web/static_server.js');

const [folder = 'build-web/web', runs = '15', chromium = '/usr/bin/chromium'] = process.argv.slice(2);

const median = (values) => {
  const s = [...values].sort((a, b) => a - b);
  return s.length % 2 ? s[(s.length - 1) / 2] : (s[s.length / 2 - 1] + s[s.length / 2]) / 2;
};

(async () => {
  const server = await serve(path.resolve(folder));
  const url = `http://127.0.0.1:${server.address().port}/index.html?lang=de`;
  const {browser, page} = await Browser.launch(chromium);
  await page.send('Page.enable');
  await page.send('Network.enable');
  await page.send('Network.setCacheDisabled', {cacheDisabled: true});
  const times = [];
  let bytes = null;
  for (let run = 0; run < Number(runs); ++run) {
    await page.evaluate('window.volparaLeft = true').catch(() => {});
    await page.send('Page.navigate', {url});
    await page.waitFor('!window.volparaLeft && document.body.dataset.ready === "true"', 30);
    await page.evaluate('import("./main.js").then((m) => { window.volpara = m; })');
    // From the request of the page to the frame that first showed the game window.
    times.push(await page.evaluate(
        'volpara.game.firstPaint - performance.getEntriesByType("navigation")[0].requestStart'));
    await page.waitFor('Object.keys(volpara.audio.files).length === 11', 30);
    bytes = await page.evaluate(`(() => {
      const entries = [performance.getEntriesByType('navigation')[0], ...performance.getEntriesByType('resource')];
      const kinds = {};
      for (const e of entries) {
        const kind = e.name.split('?')[0].split('.').pop();
        kinds[kind] = (kinds[kind] || 0) + e.decodedBodySize;
      }
      return kinds;
    })()`);
  }
  // One press of "Nächste Runde" in the page, mid-game: the core's month, the painting and
  // the mirroring, without the standings dialog. Presses that end in a box are not counted.
  await page.evaluate(`(async () => {
    volpara.dialogs.run = async () => 'accepted';
    volpara.dialogs.messageBox = async () => 0;
    for (const item of ['New1', 'Bestopponent1']) {
      await volpara.core.ccall('volpara_menu', 'number', ['number'],
          [Number(document.getElementById(item).dataset.command)], {async: true});
    }
  })()`);
  const presses = await page.evaluate(`(async () => {
    const times = [];
    for (let i = 0; i < 60; ++i) {
      const boxes = volpara.dialogs.messageBox;
      let box = false;
      volpara.dialogs.messageBox = async () => { box = true; return 0; };
      const start = performance.now();
      await volpara.core.ccall('volpara_button', 'number', ['number'], [7], {async: true});
      const time = performance.now() - start;
      volpara.dialogs.messageBox = boxes;
      if (!box && i >= 10) times.push(time);
    }
    return times;
  })()`);
  await browser.close();
  server.close();
  console.log(`a press of "Nächste Runde" in the page (ms), ${presses.length} presses from month 11: min ${Math.min(...presses).toFixed(3)}, median ${median(presses).toFixed(3)}`);
  const total = Object.values(bytes).reduce((a, b) => a + b, 0);
  console.log(`first paint after the request (ms), ${times.length} runs: min ${Math.min(...times).toFixed(1)}, median ${median(times).toFixed(1)}`);
  console.log(`downloaded until the sounds are in: ${total} bytes (${(total / 1048576).toFixed(2)} MiB), by kind: ${JSON.stringify(bytes)}`);
})().catch((error) => {
  console.error(error.stack || String(error));
  process.exit(1);
});
