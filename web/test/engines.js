// The three engines phones' browsers are built on, behind one small interface, so the phone
// test runs the same cases in each:
//   chromium  Debian's chromium, headless, a touch phone emulated (CDP, puppeteer-core)
//   firefox   Debian's firefox-esr in a window under Xvfb (headless Firefox has no WebGL here),
//             through WebDriver BiDi (puppeteer-core)
//   webkit    WebKitGTK's MiniBrowser under Xvfb through WebKitWebDriver (W3C WebDriver); it
//             offers no touch input: a finger is the mouse there, one at a time
// engine.newTab() opens the phone's screen (390 x 844 CSS pixels; WebKitGTK's window is no
// narrower than 447) with an empty cache and storage, one at a time; a tab runs functions in
// the page, takes screenshots and puts fingers down; tab.sibling() opens a second tab (in
// WebKit a second window) of the same browser beside it, as a player would. What a page
// downloads lands in engine.downloads (a temporary folder; tab.afterDownload() gives the page
// back its size); tab.chooseFile(open, file) does open() (a tap that opens the page's file
// picker) and picks `file` in that picker.
const fs = require('fs');
const os = require('os');
const path = require('path');
const puppeteer = require('puppeteer-core');
const {launch, PHONE} = require('./browser');
const {WebDriver} = require('./webdriver');

const FIREFOX = process.env.FIREFOX || '/usr/bin/firefox-esr';

class PuppeteerTab {
  constructor(page, context) {
    this.page = page;
    this.context = context;
    this.errors = [];
    page.on('pageerror', (e) => this.errors.push(e.message));
    page.on('console', (m) => { if (m.type() === 'error') this.errors.push(m.text()); });
  }
  goto(url) { return this.page.goto(url, {waitUntil: 'load'}); }
  reload() { return this.page.reload({waitUntil: 'load'}); }
  run(fn, ...args) { return this.page.evaluate(fn, ...args); }
  screenshot(file) { return this.page.screenshot({path: file}); }
  setScreen(width, height, ratio) {
    return this.page.setViewport({...PHONE.viewport, width, height, deviceScaleFactor: ratio});
  }
  afterDownload() { return Promise.resolve(); }
  // The picker the page opens is the browser's own (CDP and BiDi both report it), answered
  // with the file.
  async chooseFile(open, file) {
    const [picker] = await Promise.all([this.page.waitForFileChooser({timeout: 10000}), open()]);
    await picker.accept([file]);
  }
  close() { return this.context.close(); }
}

// Another tab of the same browser (its storage, its locks), as a second tab a player opens.
async function sibling(tab, Kind) {
  const other = new Kind(await tab.context.newPage(), {close: () => Promise.resolve()});
  return other.init();
}

// CDP's touch events list every finger down after a start or move, and the lifting ones at
// an end, so a second finger leaves the first where it is.
class ChromiumTab extends PuppeteerTab {
  async init() {
    await this.page.emulate(PHONE);
    this.cdp = await this.page.createCDPSession();
    this.fingers = new Map();
    return this;
  }
  send(type, points) {
    return this.cdp.send('Input.dispatchTouchEvent', {type, touchPoints: points.map(([id, p]) => ({...p, id}))});
  }
  down(id, x, y) { this.fingers.set(id, {x, y}); return this.send('touchStart', [...this.fingers]); }
  move(id, x, y) { this.fingers.set(id, {x, y}); return this.send('touchMove', [...this.fingers]); }
  up(id) {
    const lifted = [id, this.fingers.get(id)];
    this.fingers.delete(id);
    return this.send('touchEnd', [lifted]);
  }
  sibling() { return sibling(this, ChromiumTab); }
}

// BiDi's touch pointers: one input source per finger.
class FirefoxTab extends PuppeteerTab {
  async init() {
    await this.page.setViewport(PHONE.viewport);
    this.fingers = new Map();
    return this;
  }
  async down(id, x, y) { this.fingers.set(id, await this.page.touchscreen.touchStart(x, y)); }
  move(id, x, y) { return this.fingers.get(id).move(x, y); }
  async up(id) {
    const finger = this.fingers.get(id);
    this.fingers.delete(id);
    await finger.end();
  }
  sibling() { return sibling(this, FirefoxTab); }
}

// Every command goes to the tab's own window: the session's other window (a sibling) may be
// the one it talked to last.
class WebKitTab {
  constructor(session, handle, owner) {
    this.session = session;
    this.handle = handle;
    this.owner = owner;  // closing the first tab ends the session
    this.errors = [];  // the classic protocol reports none; the page's own are collected in it
  }
  async here() {
    if (this.session.current === this.handle) return;
    await this.session.switchTo(this.handle);
    this.session.current = this.handle;
  }
  // The window is sized until the page inside it is the phone's 390 x 844.
  async init() {
    if (!this.handle) this.handle = this.session.current = await this.session.window();
    return this.fit();
  }
  async fit() {
    let want = {width: PHONE.viewport.width, height: PHONE.viewport.height};
    for (let tries = 0; tries < 3; ++tries) {
      await this.here();
      await this.session.windowRect({x: 0, y: 0, ...want});
      const inner = await this.session.run(() => ({width: innerWidth, height: innerHeight}));
      if (inner.width === PHONE.viewport.width && inner.height === PHONE.viewport.height) break;
      want = {width: want.width + PHONE.viewport.width - inner.width, height: want.height + PHONE.viewport.height - inner.height};
    }
    return this;
  }
  async sibling() { return new WebKitTab(this.session, await this.session.newWindow(), false).init(); }
  async goto(url) { await this.here(); return this.session.navigate(url); }
  async reload() { await this.here(); return this.session.refresh(); }
  async run(fn, ...args) { await this.here(); return this.session.run(fn, ...args); }
  async screenshot(file) { await this.here(); fs.writeFileSync(file, await this.session.screenshot()); }
  async mouse(actions) {
    await this.here();
    return this.session.actions([{type: 'pointer', id: 'finger', parameters: {pointerType: 'mouse'}, actions}]);
  }
  down(id, x, y) {
    return this.mouse([{type: 'pointerMove', origin: 'viewport', x, y, duration: 0}, {type: 'pointerDown', button: 0}]);
  }
  move(id, x, y) { return this.mouse([{type: 'pointerMove', origin: 'viewport', x, y, duration: 0}]); }
  up() { return this.mouse([{type: 'pointerUp', button: 0}]); }
  // MiniBrowser shows a bar of its downloads under the page, which takes height from it:
  // the window grows back to the phone's page.
  afterDownload() { return this.fit(); }
  // WebDriver reports no picker; it picks a file by typing its path into the page's file
  // input, the one the picker was opened for.
  async chooseFile(open, file) {
    await open();
    await this.here();
    const input = await this.session.find('input[type=file]');
    await this.session.type(input, file);
  }
  async close() {
    if (this.owner) {
      return this.session.close().catch((error) =>
        this.session.onStuckClose ? this.session.onStuckClose(`the browser did not close (${error.message})`) : Promise.reject(error));
    }
    await this.here();
    await this.session.closeWindow();
    this.session.current = null;
  }
}

// A folder for what the engine's pages download, removed with the engine.
const downloadFolder = () => fs.mkdtempSync(path.join(os.tmpdir(), 'starlift-downloads-'));
const removeFolder = (folder) => fs.rmSync(folder, {recursive: true, force: true});

async function openChromium() {
  const browser = await launch();
  const downloads = downloadFolder();
  return {
    name: 'chromium', manyFingers: true, setsPixelRatio: true, downloads,
    async newTab() {
      const context = await browser.createBrowserContext({downloadBehavior: {policy: 'allow', downloadPath: downloads}});
      return new ChromiumTab(await context.newPage(), context).init();
    },
    close: () => browser.close().finally(() => removeFolder(downloads)),
  };
}

// screen: {DISPLAY, PULSE_SERVER}, the X server and the sound sink to use.
async function openFirefox(screen) {
  // Downloads go straight to the folder, without asking (Firefox's own download settings).
  const downloads = downloadFolder();
  const browser = await puppeteer.launch({browser: 'firefox', executablePath: FIREFOX, headless: false,
    env: {...process.env, ...screen}, extraPrefsFirefox: {'dom.w3c_touch_events.enabled': 1,
      'browser.download.folderList': 2, 'browser.download.dir': downloads, 'browser.download.useDownloadDir': true,
      'browser.download.always_ask_before_handling_new_types': false}});
  return {
    name: 'firefox', manyFingers: true, setsPixelRatio: true, downloads,
    async newTab() {
      const context = await browser.createBrowserContext();
      return new FirefoxTab(await context.newPage(), context).init();
    },
    close: () => browser.close().finally(() => removeFolder(downloads)),
  };
}

// WebDriver has no say in downloads: WebKitGTK saves them in the user's download folder,
// which a user-dirs.dirs of the browser's own configuration folder names.
async function openWebKit(screen) {
  const home = downloadFolder();
  const downloads = path.join(home, 'downloads');
  fs.mkdirSync(downloads);
  fs.writeFileSync(path.join(home, 'user-dirs.dirs'), `XDG_DOWNLOAD_DIR="${downloads}"\n`);
  const env = {...process.env, ...screen, XDG_CONFIG_HOME: home};
  let driver = await WebDriver.start(env);
  // A browser that will not start or will not close holds up the driver: the driver and its
  // browsers go, and a new driver takes over (the test's storage is the tab's own anyway).
  const restart = async (why) => {
    console.log(`NOTE webkit: ${why}; WebKitWebDriver restarted`);
    driver.stop();
    driver = await WebDriver.start(env);
  };
  return {
    name: 'webkit', manyFingers: false, setsPixelRatio: false, downloads,
    async newTab() {
      const session = await driver.newSession().catch(async (error) => {
        await restart(`no new session (${error.message})`);
        return driver.newSession();
      });
      session.onStuckClose = restart;
      return new WebKitTab(session, null, true).init();
    },
    async close() { driver.stop(); removeFolder(home); },
  };
}

module.exports = {openChromium, openFirefox, openWebKit};
