// A small client of the W3C WebDriver protocol (JSON over HTTP, node's http module only) for
// WebKitGTK's driver, Debian's WebKitWebDriver: starts it on a free loopback port and opens
// sessions of its MiniBrowser. Every request has a time to answer in: a driver or browser that
// stops answering is an error naming the request, never a test that waits forever.
const {spawn} = require('child_process');
const fs = require('fs');
const http = require('http');
const net = require('net');

const freePort = () => new Promise((resolve, reject) => {
  const probe = net.createServer();
  probe.on('error', reject);
  probe.listen(0, '127.0.0.1', () => {
    const {port} = probe.address();
    probe.close(() => resolve(port));
  });
});

const pause = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

// The browser WebKitWebDriver drives: WebKitGTK's MiniBrowser, in the library's folder.
function miniBrowser() {
  for (const lib of ['/usr/lib', ...fs.readdirSync('/usr/lib').map((d) => `/usr/lib/${d}`)]) {
    const file = `${lib}/webkit2gtk-4.1/MiniBrowser`;
    if (fs.existsSync(file)) return file;
  }
  throw new Error('no WebKitGTK MiniBrowser (Debian package libwebkit2gtk-4.1-0)');
}

class WebDriverError extends Error {}

// How long a request may take: the page's own scripts and loads are bounded by the session's
// timeouts below, and the driver answers within a few seconds more.
const ANSWER_MS = 90000;
const SESSION_TIMEOUTS = {script: 60000, pageLoad: 60000};

class WebDriver {
  static async start(env) {
    const port = await freePort();
    // A process group of its own: the browsers it starts end with it.
    const child = spawn('WebKitWebDriver', [`--port=${port}`, '--host=127.0.0.1'], {env, stdio: 'ignore', detached: true});
    const driver = new WebDriver(port, child);
    process.on('exit', () => driver.stop());  // even when the test ends on an error
    for (let tries = 0; ; ++tries) {
      try {
        await driver.send('GET', '/status');
        return driver;
      } catch (error) {
        if (tries === 50) { driver.stop(); throw error; }
        await pause(100);
      }
    }
  }

  constructor(port, process) {
    this.port = port;
    this.process = process;
  }

  send(method, path, body, ms = ANSWER_MS) {
    const data = body === undefined ? undefined : JSON.stringify(body);
    return new Promise((resolve, reject) => {
      const request = http.request({host: '127.0.0.1', port: this.port, method, path, timeout: ms,
        headers: data ? {'Content-Type': 'application/json', 'Content-Length': Buffer.byteLength(data)} : {}},
      (response) => {
        let text = '';
        response.setEncoding('utf8');
        response.on('data', (chunk) => { text += chunk; });
        response.on('end', () => {
          let reply;
          try { reply = JSON.parse(text || '{}'); } catch (error) { return reject(new WebDriverError(`${path}: ${text}`)); }
          const value = reply.value;
          if (response.statusCode >= 400 || value && value.error)
            return reject(new WebDriverError(`${path}: ${value && value.error}: ${value && value.message}`));
          resolve(value);
        });
      });
      request.on('error', reject);
      request.on('timeout', () => request.destroy(new WebDriverError(`${method} ${path}: no answer in ${ms / 1000} s`)));
      if (data) request.write(data);
      request.end();
    });
  }

  async newSession() {
    const created = await this.send('POST', '/session', {capabilities: {alwaysMatch: {
      'webkitgtk:browserOptions': {binary: miniBrowser(), args: ['--automation']}, timeouts: SESSION_TIMEOUTS}}});
    return new WebDriverSession(this, created.sessionId);
  }

  // The driver and every browser it started.
  stop() {
    if (this.process.exitCode !== null || this.process.signalCode !== null) return;
    try { process.kill(-this.process.pid, 'SIGKILL'); } catch (error) { /* gone already */ }
  }
}

class WebDriverSession {
  constructor(driver, id) {
    this.driver = driver;
    this.base = `/session/${id}`;
  }

  send(method, path, body, ms) { return this.driver.send(method, this.base + path, body, ms); }

  // A second window of the same browser (its storage, its locks): a tab of its own would
  // stay hidden behind the first.
  newWindow() { return this.send('POST', '/window/new', {type: 'window'}).then((made) => made.handle); }
  window() { return this.send('GET', '/window'); }
  switchTo(handle) { return this.send('POST', '/window', {handle}); }
  closeWindow() { return this.send('DELETE', '/window'); }
  navigate(url) { return this.send('POST', '/url', {url}); }
  refresh() { return this.send('POST', '/refresh', {}); }
  windowRect(rect) { return this.send('POST', '/window/rect', rect); }
  screenshot() { return this.send('GET', '/screenshot').then((png) => Buffer.from(png, 'base64')); }
  actions(actions) { return this.send('POST', '/actions', {actions}); }
  // An element by CSS selector (its reference), and text typed into it (a file input takes
  // a path as the file chosen).
  find(selector) {
    return this.send('POST', '/element', {using: 'css selector', value: selector}).then((found) => Object.values(found)[0]);
  }
  type(element, text) { return this.send('POST', `/element/${element}/value`, {text}); }
  close() { return this.send('DELETE', '', undefined, 30000); }

  // Runs fn(...args) in the page and resolves to what it returns (or its promise resolves to).
  async run(fn, ...args) {
    const script = `const done = arguments[arguments.length - 1];
      Promise.resolve().then(() => (${fn}).apply(null, Array.prototype.slice.call(arguments, 0, -1)))
        .then((value) => done({value: value === undefined ? null : value}), (e) => done({error: String(e && e.stack || e)}));`;
    const reply = await this.send('POST', '/execute/async', {script, args});
    if (reply && reply.error !== undefined) throw new WebDriverError(reply.error);
    return reply.value;
  }
}

module.exports = {WebDriver};
