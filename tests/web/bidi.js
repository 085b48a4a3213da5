// Firefox, headless, driven over WebDriver BiDi by puppeteer-core, behind the same few calls
// as cdp.js's page, so that play.js drives both browsers alike.
'use strict';
const puppeteer = require('puppeteer-core');

class FirefoxPage {
  static async launch(executable = '/usr/bin/firefox-esr', {width = 1024, height = 800} = {}) {
    const browser = await puppeteer.launch({browser: 'firefox', executablePath: executable,
      headless: true, defaultViewport: {width, height},
      extraPrefsFirefox: {'media.autoplay.default': 0, 'media.volume_scale': '0.0'}});
    const page = await browser.newPage();
    return {browser, page: new FirefoxPage(page)};
  }

  constructor(page) {
    this.page = page;
    this.problems = [];
    this.leaveQuestions = 0;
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
