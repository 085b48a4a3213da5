// Firefox, headless, driven over WebDriver BiDi by puppeteer-core, behind the same few calls
// as cdp.js's page, so that play.js drives both browsers alike.
'use strict';
const puppeteer = require('puppeteer-core');

class FirefoxPage {
  static async launch(executable = '/usr/bin/firefox-esr', {width = 1024, height = 800} = {}) {
    const browser = await puppeteer.launch({browser: 'firefox', executablePath: executable,
      headless: true, defaultViewport: {width, height},
      extraPrefsFirefox: {'media.autoplay.default': 0, 'media.volume_scale': '0.0'}});
    const page = new FirefoxPage(await browser.newPage());
    page.launchedSize = {width, height};
    return {browser, page};
  }

  constructor(page) {
    this.page = page;
    this.problems = [];
    this.leaveQuestions = 0;
    this.interceptor = null;
    page.on('pageerror', (error) => this.problems.push(error.message));
    page.on('console', (message) => {
      if (message.type() === 'error') this.problems.push(message.text());
    });
    // The browser's question before a running game is left: counted, and answered "leave".
    page.on('dialog', (dialog) => {
      if (dialog.type() === 'beforeunload') ++this.leaveQuestions;
      dialog.accept().catch(() => {});
    });
  }

  // The size and the device's ratio only: after puppeteer's phone emulation (`mobile`) over
  // BiDi, the mouse's clicks no longer reached the page's controls.
  setViewport({width, height, ratio = 1}) {
    return this.page.setViewport({width, height, deviceScaleFactor: ratio});
  }

  resetViewport() {
    return this.setViewport(this.launchedSize);
  }

  // Requests to addresses that match `pattern` (* for any text) fail, or get `answer`'s body
  // of its type. The service worker is let go first: it would answer from its copies, and its
  // requests are not the page's to intercept.
  async intercept(pattern, answer = null) {
    await this.page.evaluate('navigator.serviceWorker.getRegistrations().then((all) => Promise.all(all.map((r) => r.unregister())))');
    const matches = new RegExp('^' + pattern.split('*').map((p) => p.replace(/[.?+^$()[\]{}|\\]/g, '\\$&')).join('.*') + '$');
    await this.stopIntercepting();
    this.interceptor = (request) => {
      // A request the browser has dropped meanwhile (a reload) is no longer there to answer.
      const dropped = () => {};
      if (!matches.test(request.url())) request.continue().catch(dropped);
      else if (answer) request.respond({status: 200, contentType: answer.type, body: answer.body}).catch(dropped);
      else request.abort('blockedbyclient').catch(dropped);
    };
    this.page.on('request', this.interceptor);
    await this.page.setRequestInterception(true);
  }

  async stopIntercepting() {
    if (!this.interceptor) return;
    this.page.off('request', this.interceptor);
    this.interceptor = null;
    await this.page.setRequestInterception(false);
  }

  navigate(url) {
    return this.page.goto(url, {waitUntil: 'load'});
  }

  reload() {
    return this.page.reload({waitUntil: 'load'});
  }

  // The value of an expression in the page, promises awaited.
  async evaluate(expression) {
    return this.page.evaluate(expression);
  }

  // Polls until the expression is true; a page being replaced is asked again.
  async waitFor(expression, seconds = 10) {
    const until = Date.now() + seconds * 1000;
    while (Date.now() < until) {
      try {
        if (await this.page.evaluate(`(() => { try { return !!(${expression}); } catch { return false; } })()`)) return;
      } catch { /* the document went away while it was asked */ }
      await new Promise((resolve) => setTimeout(resolve, 20));
    }
    throw new Error(`timed out waiting for: ${expression}`);
  }

  async centre(selector) {
    const box = await this.page.evaluate(`(() => {
      const e = document.querySelector(${JSON.stringify(selector)});
      if (!e) return null;
      const r = e.getBoundingClientRect();
      return {x: r.left + r.width / 2, y: r.top + r.height / 2};
    })()`);
    if (!box) throw new Error(`no element ${selector}`);
    return box;
  }

  async mouse(x, y, {button = 'left'} = {}) {
    await this.page.mouse.click(x, y, {button});
  }

  async click(selector, options) {
    const {x, y} = await this.centre(selector);
    await this.mouse(x, y, options);
  }

  async key(key, {alt = false} = {}) {
    if (alt) await this.page.keyboard.down('Alt');
    await this.page.keyboard.press(key);
    if (alt) await this.page.keyboard.up('Alt');
  }

  async type(text) {
    await this.page.keyboard.type(text);
  }

  async screenshot(clip) {
    return Buffer.from(await this.page.screenshot({clip}));
  }
}

module.exports = {FirefoxPage};
