// The browser build on a phone: Debian's chromium emulating a 390 x 844 touch screen plays the
// site from build/web/site through the page's automation seam (index.html?automate), with
// real touches for the fingers. Prints one line per check and ends with "N passed, N failed".
//   node phone-test.js SITE_DIR [SHOTS_DIR]
const fs = require('fs');
const path = require('path');
const {serve, launch, PHONE} = require('./browser');

const site = path.resolve(process.argv[2] || 'build/web/site');
const shots = path.resolve(process.argv[3] || 'build/web/shots');
fs.mkdirSync(shots, {recursive: true});

// Places on the 390 x 844 screen (CSS pixels) of the game's portrait layout.
const START_BUTTON = {x: 195, y: 486};
const JOYSTICK = {x: 82, y: 686};
const SHIELD_PANEL = {x: 341, y: 719};

const results = [];
function check(name, ok, detail) {
  results.push(!!ok);
  console.log(`${ok ? 'PASS' : 'FAIL'} ${name}${!ok && detail !== undefined ? ': ' + detail : ''}`);
}

async function openGame(page, url) {
  await page.goto(url, {waitUntil: 'load'});
  await page.waitForFunction(() => window.starlift && window.starlift.automate && window.starlift.firstFrame,
    {timeout: 60000});
}

async function main() {
  const server = await serve(site);
  const browser = await launch();
  const errors = [];
  try {
    const page = await browser.newPage();
    page.on('pageerror', (e) => errors.push(e.message));
    page.on('console', (m) => { if (m.type() === 'error') errors.push(m.text()); });
    await page.emulate(PHONE);
    const touch = await page.createCDPSession();
    // Start and move list the fingers down after the event; end lists the fingers that lift.
    // Touches reach the page on their own channel: each waits until the page has seen it, so
    // the frames asked for next are the ones that handle it.
    const seen = () => page.evaluate(() => window.touchesSeen || 0);
    const fingers = async (type, points) => {
      const before = await seen();
      await touch.send('Input.dispatchTouchEvent',
        {type, touchPoints: points.map((p, i) => ({x: p.x, y: p.y, id: p.id === undefined ? i : p.id}))});
      await page.waitForFunction((n) => (window.touchesSeen || 0) > n, {timeout: 10000}, before);
    };
    const ask = async (request) => JSON.parse(await page.evaluate((line) => window.starlift.automate(line), JSON.stringify(request)));
    const frames = (n) => ask({cmd: 'frames', n});
    const find = async (query) => (await ask({cmd: 'find', ...query})).objects || [];
    const rocketX = async () => { const r = await find({component: 'RocketFly'}); return r.length ? r[0].position[0] : NaN; };

    await openGame(page, server.url + 'index.html?automate');
    await page.evaluate(() => {
      for (const kind of ['touchstart', 'touchmove', 'touchend'])
        document.addEventListener(kind, () => { window.touchesSeen = (window.touchesSeen || 0) + 1; }, true);
    });
    // A cold load (an empty cache) downloads every file of the site at most once, and asks
    // for each of the page's and the game's own exactly once (the browser may check its icon
    // again: that is answered "not modified").
    const fetched = server.takeFetches();
    const own = ['index.html', 'page.css', 'page.js', 'starlift.js', 'starlift.wasm', 'starlift.data'];
    const wrong = Object.keys(fetched).filter((name) => fetched[name].sent > 1 || own.includes(name) && fetched[name].asked > 1)
      .concat(own.filter((name) => !fetched[name]));
    check('a cold load fetches each file once', wrong.length === 0, `${wrong}: ${JSON.stringify(fetched)}`);
    let state = await ask({cmd: 'state'});
    await page.screenshot({path: path.join(shots, 'menu.png')});
    check('the menu draws on a WebGL 2 canvas', state.ok && state.scene === 0 && state.drawCalls > 0 &&
      typeof await page.evaluate(() => window.starlift.firstFrame) === 'number', JSON.stringify(state).slice(0, 200));
    const canvas = await page.evaluate(() => {
      const c = document.getElementById('canvas');
      return {w: c.width, h: c.height, cssW: c.clientWidth, cssH: c.clientHeight, scrollH: document.documentElement.scrollHeight};
    });
    check('the canvas fills the screen at the device pixel ratio', canvas.w === 780 && canvas.h === 1688 &&
      canvas.cssW === 390 && canvas.cssH === 844 && canvas.scrollH <= 844, JSON.stringify(canvas));
    // A screen of a fractional number of CSS pixels: the canvas takes the whole device pixels
    // it covers, its drawing buffer just as many.
    await page.setViewport({...PHONE.viewport, width: 411, height: 843, deviceScaleFactor: 2.625});
    await frames(2);
    const odd = await page.evaluate(() => {
      const c = document.getElementById('canvas');
      const box = c.getBoundingClientRect();
      return {w: c.width, h: c.height, boxW: box.width * devicePixelRatio, boxH: box.height * devicePixelRatio};
    });
    check('the canvas covers whole device pixels, its buffer as many', odd.w === 1078 && odd.h === 2212 &&
      Math.abs(odd.boxW - odd.w) < 0.05 && Math.abs(odd.boxH - odd.h) < 0.05, JSON.stringify(odd));
    await page.setViewport(PHONE.viewport);
    await frames(2);

    await fingers('touchStart', [START_BUTTON]);
    await frames(2);
    await fingers('touchEnd', [START_BUTTON]);
    await frames(10);
    state = await ask({cmd: 'state'});
    check('a tap on Start starts a run', state.scene === 1 && (state.counts || {}).RocketFly === 1, `scene ${state.scene}`);
    await frames(5);

    // The first run's hints hold it until a tap anywhere.
    const overlay = async () => ((await find({name: 'HintOverlay'}))[0] || {}).active === true;
    const hinted = await overlay();
    await fingers('touchStart', [{x: 195, y: 300}]);
    await frames(2);
    await fingers('touchEnd', [{x: 195, y: 300}]);
    await frames(5);
    check('a tap lets the hints of the first run go', hinted && !(await overlay()), `shown ${hinted}`);
    await frames(25);

    // One finger pushes the joystick to the right and holds it; the rocket moves right.
    const x0 = await rocketX();
    await fingers('touchStart', [{...JOYSTICK, id: 1}]);
    for (let dx = 10; dx <= 60; dx += 10) {
      await fingers('touchMove', [{x: JOYSTICK.x + dx, y: JOYSTICK.y, id: 1}]);
      await frames(2);
    }
    await frames(30);
    const x1 = await rocketX();
    check('a drag on the joystick steers the rocket', x1 > x0 + 0.1, `x ${x0} -> ${x1}`);

    // A second finger taps the shield panel while the first still steers.
    const panel = (await find({name: 'ShieldPanel'}))[0];
    await ask({cmd: 'set', id: panel.id, component: 'ShieldPanel', fields: {fillArea: 1.0}});
    await frames(2);
    const held = {x: JOYSTICK.x + 60, y: JOYSTICK.y, id: 1};
    await fingers('touchStart', [held, {...SHIELD_PANEL, id: 2}]);
    await frames(2);
    await fingers('touchEnd', [{...SHIELD_PANEL, id: 2}]);  // the second finger lifts; the first stays
    await frames(10);
    const shield = (await ask({cmd: 'get', id: panel.id, component: 'ShieldPanel'})).fields || {};
    const x2 = await rocketX();
    await page.screenshot({path: path.join(shots, 'run.png')});
    // The tap starts the shield's countdown (a shield picked up on the way may refill the stock).
    check('a tap on a power-up panel works while steering (two fingers)',
      shield.isActive === true && x2 > x1, `shield active ${shield.isActive}, x ${x1} -> ${x2}`);
    await fingers('touchEnd', [held]);
    await frames(5);

    // The page is hidden (another app, a locked phone): the run pauses.
    await page.evaluate(() => {
      Object.defineProperty(document, 'hidden', {value: true, configurable: true});
      Object.defineProperty(document, 'visibilityState', {value: 'hidden', configurable: true});
      document.dispatchEvent(new Event('visibilitychange'));
    });
    await frames(3);
    const pausePanel = (await find({name: 'PausePanel'}))[0];
    state = await ask({cmd: 'state'});
    await page.screenshot({path: path.join(shots, 'paused.png')});
    check('the page hidden pauses the run', pausePanel && pausePanel.active && state.timeScale === 0,
      `panel ${pausePanel && pausePanel.active}, time scale ${state.timeScale}`);

    // The browser refuses to store (a full quota): the game says so in its log, as for a
    // failed disk write, keeps the value and stores it with the next change that works.
    await ask({cmd: 'state'});  // empties the log
    await page.evaluate(() => {
      window.realPut = IDBObjectStore.prototype.put;
      IDBObjectStore.prototype.put = () => { throw new DOMException('the quota is used up', 'QuotaExceededError'); };
    });
    const set = await ask({cmd: 'prefs.set', key: 'Coins', int: 4321});
    const failed = await ask({cmd: 'state'});
    check('a failed storage write is logged like a failed disk write',
      set.ok && (failed.log || []).some((line) => line.includes('Storage: cannot save')), JSON.stringify(failed.log));
    // Once is only logged; a second failure in a row shows a notice until a write gets through.
    const notice = () => page.evaluate(() => !document.getElementById('storage-notice').hidden);
    const afterOne = await notice();
    await ask({cmd: 'prefs.set', key: 'Coins', int: 4321});
    const afterTwo = await notice();
    await page.evaluate(() => { IDBObjectStore.prototype.put = window.realPut; });
    await ask({cmd: 'prefs.set', key: 'Sound', string: 'On'});
    const afterStored = await notice();
    check('storage failing twice shows a notice, and it goes once a write is stored',
      !afterOne && afterTwo && !afterStored, `after one ${afterOne}, two ${afterTwo}, stored ${afterStored}`);

    // Coins set through the protocol survive a reload (IndexedDB).
    await page.reload({waitUntil: 'load'});
    await page.waitForFunction(() => window.starlift && window.starlift.automate && window.starlift.firstFrame, {timeout: 60000});
    const prefs = (await ask({cmd: 'prefs'})).prefs || {};
    await frames(2);
    await page.screenshot({path: path.join(shots, 'reloaded.png')});
    check('coins set through the protocol survive a reload', JSON.stringify(prefs).includes('4321'),
      JSON.stringify(prefs).slice(0, 200));

    // The site works offline after one visit (service worker), as an installed app would.
    const offline = await browser.newPage();
    offline.on('pageerror', (e) => errors.push(e.message));
    await offline.emulate(PHONE);
    await offline.goto(server.url + 'index.html', {waitUntil: 'load'});
    await offline.evaluate(() => navigator.serviceWorker.ready);
    await offline.waitForFunction(() => navigator.serviceWorker.controller || true);
    await offline.setOfflineMode(true);
    await offline.reload({waitUntil: 'load'});
    const shown = await offline.waitForFunction(() => window.starlift && window.starlift.firstFrame, {timeout: 60000})
      .then(() => true, () => false);
    check('the site plays offline after one visit', shown);

    // Sound waits for the first touch (browsers allow it only after a gesture), then plays.
    const before = await offline.evaluate(() => !!(Module.SDL2 && Module.SDL2.audioContext));
    await offline.touchscreen.tap(30, 820);  // an empty corner of the menu
    const running = await offline.waitForFunction(
      () => Module.SDL2 && Module.SDL2.audioContext && Module.SDL2.audioContext.state === 'running',
      {timeout: 10000}).then(() => true, () => false);
    check('sound starts with the first touch', !before && running, `before ${before}, running ${running}`);
    const manifest = await offline.evaluate(() => fetch('manifest.json').then((r) => r.json()));
    check('the manifest names the game, portrait and full screen, with its icons',
      manifest.name === 'Starlift' && manifest.orientation === 'portrait' && manifest.display === 'fullscreen' &&
      manifest.icons.length === 2, JSON.stringify(manifest).slice(0, 120));
    await offline.close();

    // One tab plays at a time: a second tab on the site waits, loading nothing, and says so;
    // "Play here" hands the game over, and the first tab saves and says the same.
    const tab = async () => {
      const t = await browser.newPage();
      t.on('pageerror', (e) => errors.push(e.message));
      await t.emulate(PHONE);
      await t.goto(server.url + 'index.html', {waitUntil: 'load'});
      return t;
    };
    const started = (t) => t.waitForFunction(() => window.starlift && window.starlift.firstFrame, {timeout: 60000})
      .then(() => true, () => false);
    const saysElsewhere = (t) => t.evaluate(() => {
      const box = document.getElementById('elsewhere');
      return !box.hidden && box.textContent.includes('Starlift is open in another tab');
    });
    const firstTab = await tab();
    const firstStarted = await started(firstTab);
    const secondTab = await tab();
    const waits = await secondTab.waitForFunction(() => !document.getElementById('elsewhere').hidden, {timeout: 20000})
      .then(() => true, () => false);
    const loadedAnyway = await secondTab.evaluate(() => typeof Module !== 'undefined' && !!Module.calledRun);
    check('a second tab waits and says another tab plays', firstStarted && waits && await saysElsewhere(secondTab) &&
      !loadedAnyway, `first ${firstStarted}, waits ${waits}, loaded ${loadedAnyway}`);
    await secondTab.click('#elsewhere button');
    const handedOver = await started(secondTab);
    const firstSays = await firstTab.waitForFunction(() => !document.getElementById('elsewhere').hidden, {timeout: 20000})
      .then(() => true, () => false);
    check('"Play here" takes the game over and the first tab says another tab plays', handedOver && firstSays &&
      await saysElsewhere(firstTab) && !(await secondTab.evaluate(() => !document.getElementById('elsewhere').hidden)),
      `handed over ${handedOver}, first says ${firstSays}`);
    await firstTab.close();
    await secondTab.close();

    check('no page errors', errors.length === 0, errors.join(' | '));

    // A host that sends the wasm as plain bytes (not application/wasm): the browser will not
    // compile it as it streams in, so the page compiles the whole file, downloaded once.
    const plainHost = await serve(site, {'.wasm': 'application/octet-stream'});
    const context = await browser.createBrowserContext();
    try {
      const plain = await context.newPage();
      await plain.emulate(PHONE);
      await openGame(plain, plainHost.url + 'index.html?automate');
      const asked = plainHost.takeFetches()['starlift.wasm'];
      check('a wasm sent under another type still starts the game, fetched once', asked && asked.asked === 1,
        JSON.stringify(asked));
    } finally {
      await context.close();
      plainHost.close();
    }

    // A browser without WebGL 2 gets a clear message instead of a blank page.
    const old = await launch(['--disable-webgl2']);
    try {
      const bare = await old.newPage();
      await bare.emulate(PHONE);
      await bare.goto(server.url + 'index.html', {waitUntil: 'load'});
      const message = await bare.evaluate(() => {
        const box = document.getElementById('problem');
        return box.hidden ? '' : box.textContent;
      });
      check('without WebGL 2 the page says so', message.includes('needs WebGL 2'), message);
    } finally {
      await old.close();
    }
  } catch (error) {
    check('the test ran to its end', false, error && error.stack || error);
  } finally {
    await browser.close();
    server.close();
  }
  const passed = results.filter(Boolean).length;
  console.log(`${passed} passed, ${results.length - passed} failed`);
  process.exit(passed === results.length ? 0 : 1);
}

main();
