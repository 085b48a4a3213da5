// A headless Chromium driven over the DevTools protocol on a pipe (--remote-debugging-pipe):
// no driver package, no port. Commands return promises; events reach listeners by name.
'use strict';
const {spawn} = require('child_process');
const fs = require('fs');
const os = require('os');
const path = require('path');

class Browser {
  static async launch(executable = '/usr/bin/chromium', {width = 1024, height = 800, scrollbars = false} = {}) {
    const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'volpara-chromium-'));
    const args = ['--headless=new', '--remote-debugging-pipe', '--no-first-run',
      '--no-default-browser-check', '--disable-gpu', '--disable-extensions',
      '--force-device-scale-factor=1', '--mute-audio',
      '--font-render-hinting=none', `--user-data-dir=${profile}`,
      `--window-size=${width},${height}`];
    if (!scrollbars) args.push('--hide-scrollbars');
    // Chromium refuses to start its sandbox as root.
    if (process.getuid && process.getuid() === 0) args.push('--no-sandbox');
    const child = spawn(executable, args, {stdio: ['ignore', 'ignore', 'pipe', 'pipe', 'pipe']});
    const browser = new Browser(child, profile);
    child.stderr.on('data', (d) => { browser.log += d; });
    const {targetId} = await browser.send('Target.createTarget', {url: 'about:blank'});
    const {sessionId} = await browser.send('Target.attachToTarget', {targetId, flatten: true});
    return {browser, page: new Page(browser, sessionId)};
  }

  constructor(child, profile) {
    this.child = child;
    this.profile = profile;
    this.log = '';
    this.nextId = 1;
    this.pending = new Map();
    this.listeners = [];
    this.buffer = '';
    this.exited = new Promise((resolve) => child.on('exit', resolve));
    child.stdio[4].on('data', (chunk) => this.receive(chunk));
  }

  receive(chunk) {
    this.buffer += chunk.toString('utf8');
    let end;
    while ((end = this.buffer.indexOf('\0')) >= 0) {
      const message = JSON.parse(this.buffer.slice(0, end));
      this.buffer = this.buffer.slice(end + 1);
      if (message.id && this.pending.has(message.id)) {
        const {resolve, reject, method} = this.pending.get(message.id);
        this.pending.delete(message.id);
        if (message.error) reject(new Error(`${method}: ${message.error.message}`));
        else resolve(message.result);
      } else if (message.method) {
        for (const listener of this.listeners) listener(message);
      }
    }
  }

  send(method, params = {}, sessionId = undefined) {
    const id = this.nextId++;
    const message = {id, method, params};
    if (sessionId) message.sessionId = sessionId;
    return new Promise((resolve, reject) => {
      this.pending.set(id, {resolve, reject, method});
      this.child.stdio[3].write(JSON.stringify(message) + '\0');
    });
  }

  async close() {
    try { await this.send('Browser.close'); } catch { this.child.kill(); }
    await this.exited;
    fs.rmSync(this.profile, {recursive: true, force: true});
  }
}

class Page {
  constructor(browser, sessionId) {
    this.browser = browser;
    this.sessionId = sessionId;
    this.problems = [];
    this.leaveQuestions = 0;
    this.interceptor = null;
  }

  // In normal play the page logs nothing: no error, no warning, neither its own nor the
  // browser's (a refused window.close(), a cancelled request), and drops no request it starts.
  // The browser's question before a running game is left is counted, and answered "leave".
  async watch() {
    const problems = this.problems;
    this.on('Page.javascriptDialogOpening', (event) => {
      if (event.type === 'beforeunload') ++this.leaveQuestions;
      this.send('Page.handleJavaScriptDialog', {accept: true}).catch(() => {});
    });
    this.on('Fetch.requestPaused', (event) => this.interceptor(event.requestId));
    this.on('Runtime.exceptionThrown', (e) => problems.push(e.exceptionDetails.exception
        ? e.exceptionDetails.exception.description : e.exceptionDetails.text));
    this.on('Runtime.consoleAPICalled', (e) => {
      if (e.type === 'error' || e.type === 'warning') problems.push(e.args.map((a) => a.value || a.description).join(' '));
    });
    const requested = new Map();
    this.on('Network.requestWillBeSent', (e) => requested.set(e.requestId, e.request.url));
    this.on('Network.loadingFailed', (e) => problems.push(`${e.errorText}: ${requested.get(e.requestId)}`));
    this.on('Log.entryAdded', ({entry}) => {
      if (entry.level === 'error' || entry.level === 'warning') problems.push(`${entry.source}: ${entry.text} ${entry.url || ''}`);
    });
    for (const domain of ['Runtime', 'Page', 'Log', 'Network']) await this.send(domain + '.enable');
  }

  // The viewport in CSS pixels, `ratio` device pixels to one, as a phone's where `mobile`.
  setViewport({width, height, ratio = 1, mobile = false}) {
    return this.send('Emulation.setDeviceMetricsOverride', {width, height, deviceScaleFactor: ratio, mobile});
  }

  resetViewport() {
    return this.send('Emulation.clearDeviceMetricsOverride');
  }

  // Requests to addresses that match `pattern` (* for any text) fail, or get `answer`'s body
  // of its type; the service worker is passed by, since it would answer from its copies.
  async intercept(pattern, answer = null) {
    this.interceptor = answer
      ? (id) => this.send('Fetch.fulfillRequest', {requestId: id, responseCode: 200,
        responseHeaders: [{name: 'Content-Type', value: answer.type}], body: Buffer.from(answer.body).toString('base64')})
      : (id) => this.send('Fetch.failRequest', {requestId: id, errorReason: 'BlockedByClient'});
    await this.send('Network.setBypassServiceWorker', {bypass: true});
    await this.send('Fetch.enable', {patterns: [{urlPattern: pattern}]});
  }

  async stopIntercepting() {
    await this.send('Fetch.disable');
    await this.send('Network.setBypassServiceWorker', {bypass: false});
  }

  reload() {
    return this.send('Page.reload');
  }

  send(method, params = {}) {
    return this.browser.send(method, params, this.sessionId);
  }

  on(method, listener) {
    this.browser.listeners.push((message) => {
      if (message.sessionId === this.sessionId && message.method === method) listener(message.params);
    });
  }

  navigate(url) {
    return this.send('Page.navigate', {url});
  }

  // The value of an expression in the page, promises awaited.
  async evaluate(expression) {
    const {result, exceptionDetails} = await this.send('Runtime.evaluate',
        {expression, awaitPromise: true, returnByValue: true});
    if (exceptionDetails) {
      throw new Error(`${expression}: ${exceptionDetails.exception ? exceptionDetails.exception.description : exceptionDetails.text}`);
    }
    return result.value;
  }

  // Waits, frame by frame, until the expression is true; fails after `seconds`. A page that
  // is being replaced by the next one is asked again once the next one answers.
  async waitFor(expression, seconds = 10) {
    if (process.env.VOLPARA_TRACE) console.log('wait', expression.slice(0, 100));
    const until = Date.now() + seconds * 1000;
    while (Date.now() < until) {
      let ok = false;
      try {
        ok = await this.evaluate(`new Promise((resolve) => {
          const until = performance.now() + ${seconds * 1000};
          const check = () => {
            let value = false;
            try { value = (${expression}); } catch (e) { value = false; }
            if (value) resolve(true);
            else if (performance.now() > until) resolve(false);
            else requestAnimationFrame(check);
          };
          check();
        })`);
      } catch {
        continue;  // the document went away while it was asked
      }
      if (ok) return;
    }
    throw new Error(`timed out waiting for: ${expression}`);
  }

  // The centre of the element `selector` in page coordinates.
  async centre(selector) {
    const box = await this.evaluate(`(() => {
      const e = document.querySelector(${JSON.stringify(selector)});
      if (!e) return null;
      const r = e.getBoundingClientRect();
      return {x: r.left + r.width / 2, y: r.top + r.height / 2};
    })()`);
    if (!box) throw new Error(`no element ${selector}`);
    return box;
  }

  async mouse(x, y, {button = 'left', clickCount = 1} = {}) {
    const buttons = {left: 1, right: 2, middle: 4}[button];
    await this.send('Input.dispatchMouseEvent', {type: 'mouseMoved', x, y});
    await this.send('Input.dispatchMouseEvent', {type: 'mousePressed', x, y, button, buttons, clickCount});
    await this.send('Input.dispatchMouseEvent', {type: 'mouseReleased', x, y, button, buttons: 0, clickCount});
  }

  async click(selector, options) {
    const {x, y} = await this.centre(selector);
    await this.mouse(x, y, options);
  }

  // A finger on the page at (x, y), lifted after `holdMs`.
  async touch(x, y, holdMs = 0) {
    await this.send('Input.dispatchTouchEvent', {type: 'touchStart', touchPoints: [{x, y}]});
    if (holdMs) await new Promise((resolve) => setTimeout(resolve, holdMs));
    await this.send('Input.dispatchTouchEvent', {type: 'touchEnd', touchPoints: []});
  }

  async tap(selector) {
    const {x, y} = await this.centre(selector);
    await this.touch(x, y);
  }

  // One key: its name as KeyboardEvent.key, with Alt when asked.
  async key(key, {alt = false} = {}) {
    const named = {Enter: 13, Escape: 27, Tab: 9, ArrowDown: 40, ArrowUp: 38, F10: 121};
    const code = named[key] || key.toUpperCase().charCodeAt(0);
    const base = {key, windowsVirtualKeyCode: code, modifiers: alt ? 1 : 0};
    const text = !named[key] && !alt ? key : undefined;
    await this.send('Input.dispatchKeyEvent', {type: text ? 'keyDown' : 'rawKeyDown', text, ...base});
    await this.send('Input.dispatchKeyEvent', {type: 'keyUp', ...base});
  }

  async type(text) {
    await this.send('Input.insertText', {text});
  }

  // PNG bytes of a part of the page.
  async screenshot(clip) {
    const {data} = await this.send('Page.captureScreenshot', {format: 'png', clip: {...clip, scale: 1}});
    return Buffer.from(data, 'base64');
  }
}

module.exports = {Browser, Page};
