// One browser test's frame, the same for every browser: the page's folder served, the browser
// started, the steps run in order, and the test failed on the first broken step or on any
// problem the page reported on the way.
'use strict';
const assert = require('assert');
const fs = require('fs');
const {serve} = require('./static_server.js');

// `launch` resolves with {browser, page}; each step is called with (page, base, server).
async function runSession(name, pageFolder, launch, steps) {
  const server = await serve(pageFolder);
  const base = `http://127.0.0.1:${server.address().port}/index.html`;
  const {browser, page} = await launch();
  let failure = null;
  try {
    for (const step of steps) await step(page, base, server);
    assert.deepStrictEqual(page.problems, [], 'no script errors');
  } catch (error) {
    failure = error;
    if (process.env.VOLPARA_FAILURE_SHOT) {
      fs.writeFileSync(process.env.VOLPARA_FAILURE_SHOT, await page.screenshot({x: 0, y: 0, width: 1024, height: 800}).catch(() => Buffer.alloc(0)));
    }
  }
  await browser.close();
  server.closeAllConnections();
  server.close();
  if (failure) {
    console.error(failure.stack || String(failure));
    process.exit(1);
  }
  console.log(`${name} passed`);
}

module.exports = {runSession};
