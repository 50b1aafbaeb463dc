// The browser build on a phone, in the three engines phones' browsers use (engines.js):
// each plays the site from build/web/site on a 390 x 844 screen through the page's
// automation seam (index.html?automate), with real input for the fingers. Prints one line
// per check, a line per engine ("webkit: N passed, N failed") and ends with the total,
// "N passed, N failed".
//   node phone-test.js SITE_DIR [SHOTS_DIR]
//   WEB_ENGINES=chromium,webkit node phone-test.js ...   only those engines
const fs = require('fs');
const path = require('path');
const {serve} = require('./browser');
const {openChromium, openFirefox, openWebKit} = require('./engines');
const {startSoundSink} = require('./sound-sink');
const {startXvfb} = require('./xvfb');
const boards = require('./boards');
const {backupsCase} = require('./backups');

const site = path.resolve(process.argv[2] || 'build/web/site');
const shots = path.resolve(process.argv[3] || 'build/web/shots');
boards.setSite(site);
fs.mkdirSync(shots, {recursive: true});

// A place on the 390 x 844 screen (CSS pixels) where the menu has nothing (the widgets' own
// places come from the protocol's screenRect).
const EMPTY_CORNER = {x: 8, y: 430};

// Put first into the page: what it reports as an error from its start (WebDriver's classic
// protocol tells none), and a browser without WebGL 2.
const COLLECT_ERRORS = `window.pageErrors = [];
addEventListener('error', (e) => pageErrors.push(e.message || 'cannot load ' + (e.target.src || e.target.href)), true);
addEventListener('unhandledrejection', (e) => pageErrors.push('unhandled: ' + (e.reason && e.reason.message || e.reason)));
const consoleError = console.error;
console.error = (...parts) => { pageErrors.push(parts.join(' ')); consoleError.apply(console, parts); };`;
const WITHOUT_WEBGL2 = `const getContext = HTMLCanvasElement.prototype.getContext;
HTMLCanvasElement.prototype.getContext = function (kind, ...rest) {
  return kind === 'webgl2' ? null : getContext.call(this, kind, ...rest);
};`;

const pause = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

// An engine whose cases take longer than this is given up on (they take a minute or less), so a
// browser that stops answering fails the test instead of holding it up; a note every minute
// without a result says where it waits.
const ENGINE_SECONDS = 600;
const QUIET_SECONDS = 60;

// Polls fn(arg) in the page until it is true; false after the time.
async function waitFor(tab, fn, arg, ms = 10000) {
  for (const end = Date.now() + ms; Date.now() < end; await pause(25))
    if (await tab.run(fn, arg)) return true;
  return false;
}

// Until the game has drawn its menu (and, with ?automate, takes requests), or the page has
// given up with a message.
async function openGame(tab, url, reload) {
  await (reload ? tab.reload() : tab.goto(url));
  await waitFor(tab, () => !!(window.starlift && window.starlift.firstFrame && (window.starlift.automate || !location.search)) ||
    !document.getElementById('problem').hidden, undefined, 60000);
}

async function playOnPhone(engine, check, skip) {
  const shot = (name) => path.join(shots, `${engine.name}-${name}.png`);
  const server = await serve(site, {prelude: COLLECT_ERRORS});
  // One tab at a time (WebKitWebDriver holds one session): a new one closes the last.
  let current = null;
  const newTab = async () => {
    if (current) await current.close();
    current = null;
    return (current = await engine.newTab());
  };
  try {
    const tab = await newTab();
    const ask = async (request) => JSON.parse(await tab.run((line) => window.starlift.automate(line), JSON.stringify(request)));
    const frames = (n) => ask({cmd: 'frames', n});
    const find = async (query) => (await ask({cmd: 'find', ...query})).objects || [];
    const rocketX = async () => { const r = await find({component: 'RocketFly'}); return r.length ? r[0].position[0] : NaN; };
    // A finger's move waits until the page has seen it, so the frames asked for next are the
    // ones that handle it (input reaches the page on its own channel).
    const seen = () => tab.run(() => window.inputSeen || 0);
    const finger = async (act) => {
      const before = await seen();
      await act();
      if (!await waitFor(tab, (n) => (window.inputSeen || 0) > n, before)) throw new Error('the page saw no input');
    };
    // The middle of a widget on the screen, in CSS pixels, as a finger finds it.
    const middleOf = async (name) => {
      const [x0, y0, x1, y1] = (await find({name}))[0].screenRect;
      const ratio = await tab.run(() => devicePixelRatio);
      return {x: (x0 + x1) / 2 / ratio, y: (y0 + y1) / 2 / ratio};
    };
    const tap = async (point) => {
      await finger(() => tab.down(0, point.x, point.y));
      await frames(2);
      await finger(() => tab.up(0));
    };

    await openGame(tab, server.url + 'index.html?automate');
    // A cold load (an empty cache) downloads every file of the site at most once, and asks
    // for each of the page's and the game's own exactly once (the browser may check its icon
    // again: that is answered "not modified").
    const fetched = server.takeFetches();
    const own = ['index.html', 'page.css', 'tabs.js', 'page.js', 'starlift.js', 'starlift.wasm', 'starlift.data'];
    const wrong = Object.keys(fetched).filter((name) => fetched[name].sent > 1 || own.includes(name) && fetched[name].asked > 1)
      .concat(own.filter((name) => !fetched[name]));
    check('a cold load fetches each file once', wrong.length === 0, `${wrong}: ${JSON.stringify(fetched)}`);

    await tab.run(() => {
      for (const kind of ['touchstart', 'touchmove', 'touchend', 'mousedown', 'mousemove', 'mouseup'])
        document.addEventListener(kind, () => { window.inputSeen = (window.inputSeen || 0) + 1; }, true);
    });
    let state = await ask({cmd: 'state'});
    await tab.screenshot(shot('menu'));
    check('the menu draws on a WebGL 2 canvas', state.ok && state.scene === 0 && state.drawCalls > 0 &&
      typeof await tab.run(() => window.starlift.firstFrame) === 'number', JSON.stringify(state).slice(0, 200));
    const canvasBox = () => tab.run(() => {
      const c = document.getElementById('canvas');
      const box = c.getBoundingClientRect();
      const screen = document.documentElement.getBoundingClientRect();
      return {w: c.width, h: c.height, boxW: box.width * devicePixelRatio, boxH: box.height * devicePixelRatio,
        screenW: screen.width * devicePixelRatio, screenH: screen.height * devicePixelRatio,
        scrolls: document.documentElement.scrollHeight > Math.ceil(screen.height)};
    });
    // Whole device pixels, the buffer as many, the screen's size to the nearest pixel.
    const fills = (c) => Math.abs(c.w - c.boxW) < 0.05 && Math.abs(c.h - c.boxH) < 0.05 && !c.scrolls &&
      Math.abs(c.screenW - c.w) <= 0.5 && Math.abs(c.screenH - c.h) <= 0.5;
    const canvas = await canvasBox();
    check('the canvas fills the screen at the device pixel ratio', fills(canvas), JSON.stringify(canvas));
    // The page makes the game's context before the game runs; it has the buffers the game asks
    // for (not WebGL's defaults, which multisample).
    const made = await tab.run(() => document.getElementById('canvas').getContext('webgl2').getContextAttributes());
    check("the page's early WebGL context is the game's", made.alpha === true && made.depth === true &&
      made.stencil === false && made.antialias === false, JSON.stringify(made));
    // A screen of a fractional number of CSS pixels: the canvas takes the whole device pixels
    // it covers, its drawing buffer just as many.
    const whole = 'the canvas covers whole device pixels, its buffer as many';
    if (engine.setsPixelRatio) {
      await tab.setScreen(411, 843, 2.625);
      await frames(2);
      const odd = await canvasBox();
      check(whole, fills(odd) && odd.w === 1079 && odd.h === 2213, JSON.stringify(odd));
      await tab.setScreen(390, 844, 2);
      await frames(2);
    } else {
      skip(whole, 'its WebDriver sets no device pixel ratio');
    }

    // The screen's wake lock, as a stand-in that counts what the game asks of it (headless
    // engines offer none, or refuse it).
    await tab.run(() => {
      window.wakeLocks = {requested: 0, held: 0};
      const wakeLock = {request: (kind) => {
        ++wakeLocks.requested;
        ++wakeLocks.held;
        const lock = new EventTarget();
        lock.type = kind;
        lock.release = () => {
          if (lock.released) return Promise.resolve();
          lock.released = true;
          --wakeLocks.held;
          lock.dispatchEvent(new Event('release'));
          return Promise.resolve();
        };
        return Promise.resolve(lock);
      }};
      Object.defineProperty(navigator, 'wakeLock', {value: wakeLock, configurable: true});
    });
    const wakeLocks = () => tab.run(() => window.wakeLocks);
    const awakeInMenu = await wakeLocks();

    await tap(await middleOf('MenuCanvas/StartButton'));
    await frames(10);
    state = await ask({cmd: 'state'});
    check('a tap on Start starts a run', state.scene === 1 && (state.counts || {}).RocketFly === 1, `scene ${state.scene}`);
    await frames(5);

    // The first run's hints hold it until a tap anywhere.
    const overlay = async () => ((await find({name: 'HintOverlay'}))[0] || {}).active === true;
    const hinted = await overlay();
    await tap({x: 195, y: 300});
    await frames(5);
    check('a tap lets the hints of the first run go', hinted && !(await overlay()), `shown ${hinted}`);
    await frames(25);

    // One finger pushes the joystick to the right and holds it; the rocket moves right.
    const x0 = await rocketX();
    const JOYSTICK = await middleOf('Canvas/Joystick');
    await finger(() => tab.down(1, JOYSTICK.x, JOYSTICK.y));
    for (let dx = 10; dx <= 60; dx += 10) {
      await finger(() => tab.move(1, JOYSTICK.x + dx, JOYSTICK.y));
      await frames(2);
    }
    await frames(30);
    const x1 = await rocketX();
    check('a drag on the joystick steers the rocket', x1 > x0 + 0.1, `x ${x0} -> ${x1}`);

    // A second finger taps the shield panel while the first still steers.
    const twoFingers = 'a tap on a power-up panel works while steering (two fingers)';
    if (engine.manyFingers) {
      const panel = (await find({name: 'ShieldPanel'}))[0];
      await ask({cmd: 'set', id: panel.id, component: 'ShieldPanel', fields: {fillArea: 1.0}});
      await frames(2);
      const SHIELD_PANEL = await middleOf('Canvas/ShieldPanel');
      await finger(() => tab.down(2, SHIELD_PANEL.x, SHIELD_PANEL.y));
      await frames(2);
      await finger(() => tab.up(2));  // the second finger lifts; the first stays
      await frames(10);
      const shield = (await ask({cmd: 'get', id: panel.id, component: 'ShieldPanel'})).fields || {};
      const x2 = await rocketX();
      await tab.screenshot(shot('run'));
      // The tap starts the shield's countdown (a shield picked up on the way may refill the stock).
      check(twoFingers, shield.isActive === true && x2 > x1, `shield active ${shield.isActive}, x ${x1} -> ${x2}`);
    } else {
      await tab.screenshot(shot('run'));
      skip(twoFingers, 'its WebDriver has no touch input: a finger is the mouse, one at a time');
    }
    await finger(() => tab.up(1));
    await frames(5);

    // The screen is kept awake while the run goes on, and let dim while it is paused.
    const awakeInRun = await wakeLocks();
    const pauseButton = (await find({name: 'PauseButton'}))[0];
    await ask({cmd: 'click', id: pauseButton.id});
    await frames(3);
    const awakePaused = await wakeLocks();
    const resume = (await find({name: 'ResumeButton'}))[0];
    await ask({cmd: 'click', id: resume.id});
    await frames(3);
    const awakeAgain = await wakeLocks();
    check('the screen is kept awake during a run, not in the menu or while paused',
      awakeInMenu.held === 0 && awakeInRun.held === 1 && awakePaused.held === 0 && awakeAgain.held === 1 &&
      awakeAgain.requested === 2, JSON.stringify({awakeInMenu, awakeInRun, awakePaused, awakeAgain}));

    // The screen's safe-area insets (a notch on the left, a home bar) move the stick in from
    // the edges by as much; the page's style stands in for a phone's.
    const stickAt = async () => (await find({name: 'Joystick'}))[0].screenRect;
    // Each reading after a resize and a few frames, so the window's size is the same in all.
    const insetsMove = async (padding) => {
      await tab.run((p) => {
        document.getElementById('safe-area').style.padding = p;
        dispatchEvent(new Event('resize'));
      }, padding);
      await frames(3);
      await pause(100);  // the picture after the request is drawn on the page's next frame
      await frames(1);
      return stickAt();
    };
    await insetsMove('');  // a size the page took earlier may reach the game with this one
    const atEdges = await insetsMove('');
    const inset = await insetsMove('0px 0px 30px 60px');
    const ratio = await tab.run(() => devicePixelRatio);
    const restored = await insetsMove('');
    check('safe-area insets move the stick in from the screen\'s edges', Array.isArray(atEdges) &&
      Math.abs(inset[0] - atEdges[0] - 60 * ratio) <= 1 && Math.abs(inset[3] - atEdges[3] + 30 * ratio) <= 1 &&
      JSON.stringify(restored) === JSON.stringify(atEdges), JSON.stringify({atEdges, inset, restored, ratio}));

    // The page is hidden (another app, a locked phone): the run pauses.
    await tab.run(() => {
      Object.defineProperty(document, 'hidden', {value: true, configurable: true});
      Object.defineProperty(document, 'visibilityState', {value: 'hidden', configurable: true});
      document.dispatchEvent(new Event('visibilitychange'));
    });
    await frames(3);
    const pausePanel = (await find({name: 'PausePanel'}))[0];
    state = await ask({cmd: 'state'});
    await tab.screenshot(shot('paused'));
    check('the page hidden pauses the run', pausePanel && pausePanel.active && state.timeScale === 0,
      `panel ${pausePanel && pausePanel.active}, time scale ${state.timeScale}`);

    // A crash buzzes through the page's vibration while "Vibration" is "On", and not with
    // "Off" (navigator.vibrate stood in for: desktop browsers and iOS ignore it).
    await tab.run(() => {
      window.buzzes = [];
      Object.defineProperty(navigator, 'vibrate', {value: (ms) => { window.buzzes.push(ms); return true; }, configurable: true});
    });
    const buzzesOfACrash = async (setting) => {
      await ask({cmd: 'prefs.set', key: 'Vibration', string: setting});
      await ask({cmd: 'load', scene: 1});
      await frames(3);  // the run is paused (time scale 0): frames, not steps
      await tab.run(() => { window.buzzes = []; });
      const rocket = (await find({component: 'RocketFly'}))[0];
      await ask({cmd: 'call', id: rocket.id, component: 'RocketFly', method: 'GameOver'});
      await frames(3);
      return tab.run(() => window.buzzes);
    };
    const on = await buzzesOfACrash('On');
    const off = await buzzesOfACrash('Off');
    check('a crash vibrates the phone with "Vibration" "On", and not with "Off"',
      on.length === 1 && on[0] > 0 && off.length === 0, `on ${JSON.stringify(on)}, off ${JSON.stringify(off)}`);
    await ask({cmd: 'prefs.set', key: 'Vibration', string: 'On'});

    // The browser refuses to store (a full quota): the game says so in its log, as for a
    // failed disk write, keeps the value and stores it with the next change that works.
    await ask({cmd: 'state'});  // empties the log
    await tab.run(() => {
      window.realPut = IDBObjectStore.prototype.put;
      IDBObjectStore.prototype.put = () => { throw new DOMException('the quota is used up', 'QuotaExceededError'); };
    });
    const set = await ask({cmd: 'prefs.set', key: 'Coins', int: 4321});
    const failed = await ask({cmd: 'state'});
    check('a failed storage write is logged like a failed disk write',
      set.ok && (failed.log || []).some((line) => line.includes('Storage: cannot save')), JSON.stringify(failed.log));
    // Once is only logged; a second failure in a row shows a notice until a write gets through.
    const notice = () => tab.run(() => !document.getElementById('storage-notice').hidden);
    const afterOne = await notice();
    await ask({cmd: 'prefs.set', key: 'Coins', int: 4321});
    const afterTwo = await notice();
    await tab.run(() => { IDBObjectStore.prototype.put = window.realPut; });
    await ask({cmd: 'prefs.set', key: 'Sound', string: 'On'});
    const afterStored = await notice();
    check('storage failing twice shows a notice, and it goes once a write is stored',
      !afterOne && afterTwo && !afterStored, `after one ${afterOne}, two ${afterTwo}, stored ${afterStored}`);

    // Coins set through the protocol survive a reload (IndexedDB).
    const errors = [...tab.errors, ...await tab.run(() => window.pageErrors)];
    server.takeFetches();
    await openGame(tab, null, true);
    // Whether the browser keeps a copy of what it downloaded: asks again on a reload.
    const reloaded = server.takeFetches()['starlift.wasm'];
    const keepsCopies = !(reloaded && reloaded.sent);
    const prefs = (await ask({cmd: 'prefs'})).prefs || {};
    await frames(2);
    await tab.screenshot(shot('reloaded'));
    check('coins set through the protocol survive a reload', JSON.stringify(prefs).includes('4321'),
      JSON.stringify(prefs).slice(0, 200));
    errors.push(...await tab.run(() => window.pageErrors));

    // The site works offline after one visit (service worker), as an installed app would;
    // that visit, too, downloads no file twice.
    server.takeFetches();
    const visit = await newTab();
    await openGame(visit, server.url + 'index.html');
    await visit.run(() => navigator.serviceWorker.ready.then(() => true));
    await waitFor(visit, () => !!navigator.serviceWorker.controller);
    const visited = server.takeFetches();
    const again = Object.keys(visited).filter((name) => visited[name].sent > 1);
    const onceWithCopy = 'the first visit downloads each file once, offline copy included';
    if (keepsCopies) check(onceWithCopy, again.length === 0, `${again}: ${JSON.stringify(visited)}`);
    else skip(onceWithCopy, 'it keeps no copy of what it downloaded (a reload downloads the files again)');
    server.offline(true);
    await openGame(visit, null, true);
    check('the site plays offline after one visit', await visit.run(() => !!(window.starlift && window.starlift.firstFrame)));

    // Sound waits for the first touch (browsers allow it only after a gesture), then plays.
    const before = await visit.run(() => !!(Module.SDL2 && Module.SDL2.audioContext));
    await visit.down(0, EMPTY_CORNER.x, EMPTY_CORNER.y);
    await visit.up(0);
    const running = await waitFor(visit,
      () => !!(Module.SDL2 && Module.SDL2.audioContext && Module.SDL2.audioContext.state === 'running'));
    check('sound starts with the first touch', !before && running, `before ${before}, running ${running}`);
    const manifest = await visit.run(() => fetch('manifest.json').then((r) => r.json()));
    check('the manifest names the game, either orientation and full screen, with its icons',
      manifest.name === 'Starlift' && manifest.orientation === 'any' && manifest.display === 'fullscreen' &&
      manifest.icons.length === 2, JSON.stringify(manifest).slice(0, 120));
    errors.push(...visit.errors, ...await visit.run(() => window.pageErrors));

    // One tab plays at a time: a second tab on the site waits, loading nothing, and says so;
    // "Play here" hands the game over, and the first tab saves and says the same.
    server.offline(false);
    const saysElsewhere = (t) => t.run(() => {
      const box = document.getElementById('elsewhere');
      return !box.hidden && box.textContent.includes('Starlift is open in another tab');
    });
    const started = (t) => waitFor(t, () => !!(window.starlift && window.starlift.firstFrame), undefined, 60000);
    const first = visit;  // plays already
    const second = await visit.sibling();
    await second.goto(server.url + 'index.html');
    const waits = await waitFor(second, () => !document.getElementById('elsewhere').hidden, undefined, 20000);
    const loadedAnyway = await second.run(() => typeof Module !== 'undefined' && !!Module.calledRun);
    check('a second tab waits and says another tab plays', waits && await saysElsewhere(second) && !loadedAnyway,
      `waits ${waits}, loaded ${loadedAnyway}`);
    await second.run(() => document.querySelector('#elsewhere button').click());
    const handedOver = await started(second);
    const firstSays = await waitFor(first, () => !document.getElementById('elsewhere').hidden, undefined, 20000);
    check('"Play here" takes the game over and the first tab says another tab plays', handedOver && firstSays &&
      await saysElsewhere(first) && !(await second.run(() => !document.getElementById('elsewhere').hidden)),
      `handed over ${handedOver}, first says ${firstSays}`);
    errors.push(...second.errors, ...await second.run(() => window.pageErrors));
    check('no page errors', errors.length === 0, errors.join(' | '));
  } catch (error) {
    check('the test ran to its end', false, error && error.stack || error);
  } finally {
    server.close();
  }

  // A host that sends the wasm as plain bytes (not application/wasm): the browser will not
  // compile it as it streams in, so the page compiles the whole file, downloaded once.
  const plainHost = await serve(site, {types: {'.wasm': 'application/octet-stream'}});
  try {
    const plain = await newTab();
    await openGame(plain, plainHost.url + 'index.html?automate');
    const asked = plainHost.takeFetches()['starlift.wasm'];
    const started = await plain.run(() => !!(window.starlift && window.starlift.automate));
    check('a wasm sent under another type still starts the game, fetched once', started && asked && asked.asked === 1,
      `started ${started}, ${JSON.stringify(asked)}`);
  } catch (error) {
    check('a wasm sent under another type still starts the game', false, error && error.stack || error);
  } finally {
    plainHost.close();
  }

  // The boards as `make serve` deploys them: a run played here reaches the board, and one
  // finished with the server stopped is sent after a reload; the daily seed table too.
  await boards.boardsCase({newTab, check, shot, openGame});

  // Backing progress up to a download and restoring it through the file picker.
  await backupsCase({engine, newTab, check, shot, openGame, site, prelude: COLLECT_ERRORS});

  // A browser without WebGL 2 gets a clear message instead of a blank page.
  const bareHost = await serve(site, {prelude: WITHOUT_WEBGL2});
  try {
    const bare = await newTab();
    await bare.goto(bareHost.url + 'index.html');
    const message = await bare.run(() => {
      const box = document.getElementById('problem');
      return box.hidden ? '' : box.textContent;
    });
    check('without WebGL 2 the page says so', message.includes('needs WebGL 2'), message);
  } catch (error) {
    check('without WebGL 2 the page says so', false, error && error.stack || error);
  } finally {
    bareHost.close();
  }
  if (current) await current.close().catch(() => {});
}

async function main() {
  const chosen = (process.env.WEB_ENGINES || 'chromium,firefox,webkit').split(',');
  let xvfb = null, sink = null;
  const screen = async () => {
    xvfb = xvfb || await startXvfb();
    sink = sink || await startSoundSink();
    return {DISPLAY: xvfb.display, ...sink.env};
  };
  const opens = {chromium: openChromium, firefox: async () => openFirefox(await screen()),
    webkit: async () => openWebKit(await screen())};
  const totals = {passed: 0, failed: 0};
  for (const name of chosen) {
    const counts = {passed: 0, failed: 0, skipped: 0};
    // What the engine said last, for a case that stops answering; once the engine is given up
    // on, what its cases still say does not count.
    let last = {what: 'its start', at: Date.now()};
    let over = false;
    const said = (what) => { last = {what, at: Date.now()}; return !over; };
    const check = (what, ok, detail) => {
      if (!said(what)) return;
      ++counts[ok ? 'passed' : 'failed'];
      console.log(`${ok ? 'PASS' : 'FAIL'} ${name}: ${what}${!ok && detail !== undefined ? ': ' + detail : ''}`);
    };
    const skip = (what, why) => {
      if (!said(what)) return;
      ++counts.skipped;
      console.log(`SKIP ${name}: ${what}: ${why}`);
    };
    const started = Date.now();
    const quiet = setInterval(() => {
      const seconds = Math.round((Date.now() - last.at) / 1000);
      if (seconds >= QUIET_SECONDS) console.log(`NOTE ${name}: ${seconds} s without a result since "${last.what}"`);
    }, QUIET_SECONDS * 1000);
    let overtime = null;
    let engine = null;
    const play = async () => {
      if (!opens[name]) throw new Error(`no engine "${name}" (chromium, firefox, webkit)`);
      engine = await opens[name]();
      if (!engine.manyFingers) console.log(`NOTE ${name}: fingers are the mouse (its WebDriver has no touch input)`);
      await playOnPhone(engine, check, skip);
    };
    try {
      await Promise.race([play(), new Promise((resolve) => {
        overtime = setTimeout(() => {
          check(`the cases end within ${ENGINE_SECONDS} s`, false, `the last result was "${last.what}"`);
          over = true;
          resolve();
        }, ENGINE_SECONDS * 1000);
      })]);
    } catch (error) {
      check('the engine starts', false, error && error.stack || error);
    } finally {
      clearTimeout(overtime);
      clearInterval(quiet);
      over = true;
      if (engine) await Promise.race([engine.close().catch(() => {}), pause(30000)]);
    }
    console.log(`NOTE ${name}: ${((Date.now() - started) / 1000).toFixed(1)} s`);
    console.log(`${name}: ${counts.passed} passed, ${counts.failed} failed` + (counts.skipped ? `, ${counts.skipped} skipped` : ''));
    totals.passed += counts.passed;
    totals.failed += counts.failed;
  }
  if (xvfb) xvfb.stop();
  if (sink) sink.stop();
  console.log(`${totals.passed} passed, ${totals.failed} failed`);
  process.exit(totals.failed === 0 ? 0 : 1);
}

main();
