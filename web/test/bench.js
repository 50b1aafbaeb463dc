// The browser build's figures (make bench-web), each with its bound, in the report form of
// scripts/run-bench: "<figure>: <value> <unit> (bound <= <bound>) ok" (or OVER); indented
// lines tell what lies behind them.
//   node bench.js SITE_DIR BENCH_DIR DESKTOP_PHYSICS_PROGRAM
//   WEB_ENGINES=chromium node bench.js ...   the cold loads in only those engines
const {execFileSync} = require('child_process');
const fs = require('fs');
const path = require('path');
const zlib = require('zlib');
const {serve, launch, PHONE} = require('./browser');
const {openChromium, openFirefox, openWebKit} = require('./engines');
const {gpuTally} = require('./gpu-tally');
const {startSoundSink} = require('./sound-sink');
const {startXvfb} = require('./xvfb');
const {serve: serveSite} = require('../site-server');
const {firstFrameFigures} = require('./first-frame');

const site = path.resolve(process.argv[2]);
const benchDir = path.resolve(process.argv[3]);
const desktopProgram = path.resolve(process.argv[4]);

const lines = [];
function figure(name, value, unit, bound) {
  const line = `${name}: ${value} ${unit} (bound <= ${bound}) ${Number(value) <= bound ? 'ok' : 'OVER'}`;
  lines.push(line);
  console.log(line);
}

const median = (values) => values.slice().sort((a, b) => a - b)[Math.floor(values.length / 2)];

// Proportional set size (shared pages split among their users) of a process and all its
// children, by the kind chromium gives each (--type=renderer, gpu-process, ...), in MB.
function memoryOf(rootPid) {
  const parents = new Map();
  for (const entry of fs.readdirSync('/proc').filter((d) => /^\d+$/.test(d))) {
    try {
      const stat = fs.readFileSync(`/proc/${entry}/stat`, 'utf8');
      parents.set(Number(entry), Number(stat.slice(stat.lastIndexOf(')') + 2).split(' ')[1]));
    } catch (error) { /* it ended meanwhile */ }
  }
  const kinds = {};
  const visit = (pid) => {
    try {
      const pss = Number(/Pss:\s+(\d+) kB/.exec(fs.readFileSync(`/proc/${pid}/smaps_rollup`, 'utf8'))[1]) / 1024;
      const type = (/--type=([a-z-]+)/.exec(fs.readFileSync(`/proc/${pid}/cmdline`, 'utf8')) || [, 'browser'])[1];
      kinds[type] = (kinds[type] || 0) + pss;
    } catch (error) { /* it ended meanwhile */ }
    for (const [child, parent] of parents) if (parent === pid) visit(child);
  };
  visit(rootPid);
  return kinds;
}

// The level-six moment (level five retired in the middle of its asteroid series and level
// six started at once: two series in flight, black holes, pick-ups, planets), reached in the
// page through the automation protocol in chromium: the wasm memory, the browser's memory
// and what the game's WebGL context holds.
async function levelSixMemory() {
  const server = await serve(site, {prelude: gpuTally});
  const browser = await launch();
  try {
    const page = await browser.newPage();
    await page.emulate(PHONE);
    await page.goto(server.url + 'index.html?automate', {waitUntil: 'load'});
    await page.waitForFunction(() => window.starlift && window.starlift.automate && window.starlift.firstFrame, {timeout: 60000});
    const ask = async (request) => JSON.parse(await page.evaluate((line) => window.starlift.automate(line), JSON.stringify(request)));
    const one = async (component) => ((await ask({cmd: 'find', component})).objects || [])[0];
    await ask({cmd: 'prefs.set', key: 'HintsShown', int: 1});  // a returning player: no hints hold the run
    await ask({cmd: 'frames', n: 2});  // the menu fills the store's catalogue
    await ask({cmd: 'load', scene: 1});
    await ask({cmd: 'frames', n: 5});
    const controller = await one('GameController');
    const rocket = await one('RocketFly');
    // Fuel topped up, the shield on (asteroids pass through) and the start's speed kept (no
    // stall): nothing ends the run while it is measured.
    const {speed} = (await ask({cmd: 'get', id: rocket.id, component: 'RocketFly'})).fields;
    const keepFlying = () => ask({cmd: 'set', id: rocket.id, component: 'RocketFly', fields: {fuel: 1.0, isShieldActive: true, speed}});
    await keepFlying();
    await ask({cmd: 'call', id: controller.id, component: 'GameController', method: 'NextLevelPlay', args: [4]});
    await ask({cmd: 'frames', n: 60});
    await keepFlying();
    await ask({cmd: 'call', id: controller.id, component: 'GameController', method: 'NextLevelPlay', args: [5]});
    for (let i = 0; i < 12; ++i) {
      await ask({cmd: 'frames', n: 20});
      await keepFlying();
    }
    const state = await ask({cmd: 'state'});
    const flying = (await ask({cmd: 'get', id: rocket.id, component: 'RocketFly'})).fields || {};
    const inPage = await page.evaluate(() => {
      const c = document.getElementById('canvas');
      return {wasm: Module.HEAP8.buffer.byteLength, js: performance.memory ? performance.memory.usedJSHeapSize : 0,
        gpu: window.gpuTally(), w: c.width, h: c.height};
    });
    const counts = state.counts || {};
    console.log(`  level-six moment: ${counts.Asteroid || 0} asteroids, ` +
      `${counts.BlackHole || 0} black holes, game over ${flying.isGameOver}, ${state.drawCalls} draw calls`);
    const processes = memoryOf(browser.process().pid);
    const total = Object.values(processes).reduce((a, b) => a + b, 0);
    console.log(`  browser memory (proportional): ${total.toFixed(0)} MB in all: ` +
      Object.entries(processes).map(([k, v]) => `${k} ${v.toFixed(0)}`).join(', ') +
      `; the page's JavaScript heap ${(inPage.js / 1e6).toFixed(1)} MB`);
    const mb = (bytes) => (bytes / 1048576).toFixed(2);
    console.log('  the WebGL context holds: ' + Object.entries(inPage.gpu.kinds)
      .map(([kind, k]) => `${k.count} ${kind}s ${mb(k.bytes)} MB`).join(', ') +
      `; the drawing buffer ${inPage.w} x ${inPage.h} (colour and depth, 8 bytes a pixel) ${mb(inPage.w * inPage.h * 8)} MB`);
    console.log('  largest: ' + inPage.gpu.largest.map((o) => `${o.kind} ${o.what} ${mb(o.bytes)} MB`).join('; '));
    figure('wasm memory at the level-six moment', (inPage.wasm / 1048576).toFixed(0), 'MB', 96);
  } finally {
    await browser.close();
    server.close();
  }
}

async function main() {
  // Every file of the site as the server sends it (gzip where that pays); the figure itself
  // is what a first visit downloads, counted on the wire.
  for (const name of fs.readdirSync(site)) {
    const bytes = fs.readFileSync(path.join(site, name));
    const sent = name.endsWith('.png') ? bytes.length : zlib.gzipSync(bytes, {level: 9}).length;
    console.log(`  ${name}: ${(sent / 1024).toFixed(1)} KiB as sent`);
  }

  // Cold loads in each engine: each in a fresh profile (no cache, no service worker, no
  // saves); the page's own clock from the navigation: the first drawn menu frame, and when
  // the last of the game's files had arrived; what the server sent.
  const siteBytes = fs.readdirSync(site).reduce((sum, name) => sum + fs.statSync(path.join(site, name)).size, 0);
  let xvfb = null, sink = null;
  const screen = async () => {
    xvfb = xvfb || await startXvfb();
    sink = sink || await startSoundSink();
    return {DISPLAY: xvfb.display, ...sink.env};
  };
  const engines = {chromium: [openChromium, 5, 1500], firefox: [async () => openFirefox(await screen()), 3, 2500],
    webkit: [async () => openWebKit(await screen()), 3, 2500]};
  const server = await serve(site);
  try {
    for (const name of (process.env.WEB_ENGINES ?? 'chromium,firefox,webkit').split(',').filter(Boolean)) {
      const [open, loads, bound] = engines[name];
      const engine = await open();
      const frames = [], arrivals = [], sent = [];
      try {
        for (let i = 0; i < loads; ++i) {
          const tab = await engine.newTab();
          server.takeFetches();
          await tab.goto(server.url + 'index.html');
          for (const end = Date.now() + 60000; Date.now() < end && !await tab.run(() => !!(window.starlift && window.starlift.firstFrame));)
            await new Promise((resolve) => setTimeout(resolve, 20));
          const t = await tab.run(() => [window.starlift.firstFrame, Math.max(...performance.getEntriesByType('resource')
            .filter((e) => /starlift\.(js|wasm|data)$/.test(e.name)).map((e) => e.responseEnd))]);
          const fetched = server.takeFetches();
          const bytes = Object.values(fetched).reduce((sum, f) => sum + f.bytes, 0);
          const copy = Object.values(fetched).reduce((sum, f) => sum + f.workerBytes, 0);
          console.log(`  ${name} cold load ${i + 1}: game's files in at ${t[1].toFixed(0)} ms, first menu frame at ${t[0].toFixed(0)} ms, ` +
            `${(bytes / 1e6).toFixed(2)} MB sent to the page, ${(copy / 1e6).toFixed(2)} MB to the offline copy (so far)`);
          frames.push(t[0]);
          arrivals.push(t[1]);
          sent.push(bytes);
          await tab.close();
        }
      } finally {
        await engine.close();
      }
      console.log(`  ${name}: the game's files in at ${median(arrivals).toFixed(0)} ms (median)`);
      figure(`${name}: navigation to the first menu frame, median of ${loads} cold loads`, median(frames).toFixed(0), 'ms', bound);
      // Each file once: a cold load sends the page at most the site's own size.
      figure(`${name}: the page's download in a cold load, largest of ${loads}`, (Math.max(...sent) / 1e6).toFixed(2), 'MB',
        (siteBytes / 1e6).toFixed(2));
    }
  } finally {
    server.close();
    if (xvfb) xvfb.stop();
    if (sink) sink.stop();
  }

  // The first impression on a phone: chromium's first frames as a web host serves the site
  // (gzip), with the CPU throttled, on slow 4G and from the offline copy; what a first visit
  // downloads in all.
  const hosted = await serveSite(site);
  const phone = await launch();
  try {
    await firstFrameFigures(phone, hosted, figure);
  } finally {
    await phone.close();
    await hosted.close();
  }

  await levelSixMemory();

  const browser = await launch();
  try {
    // The physics layer's step in the browser and on the desktop, in alternating rounds so a
    // busy machine weighs on both alike; each side's fastest round (what the machine's other
    // work did not slow down).
    const bench = await serve(benchDir);
    const stepOf = (text) => { const m = /physics layer step: ([0-9.]+) us/.exec(text); return m ? Number(m[1]) : NaN; };
    const desktop = [], browserSteps = [];
    for (let round = 0; round < 5; ++round) {
      desktop.push(stepOf(execFileSync(desktopProgram, {encoding: 'utf8'})));
      const page = await browser.newPage();
      const printed = new Promise((resolve) => page.on('console', (m) => {
        const step = stepOf(m.text());
        if (!Number.isNaN(step)) resolve(step);
      }));
      await page.goto(bench.url + 'physics_layer_step.html');
      browserSteps.push(await printed);
      await page.close();
    }
    bench.close();
    const [d, b] = [Math.min(...desktop), Math.min(...browserSteps)];
    console.log(`  physics layer step: desktop ${desktop.join(', ')} us; browser ${browserSteps.join(', ')} us`);
    figure('physics layer step, browser / desktop, 1,300 spheres', (b / d).toFixed(2), 'x', 1.4);
  } finally {
    await browser.close();
  }
  process.exit(lines.some((l) => l.endsWith('OVER')) ? 1 : 0);
}

main().catch((error) => { console.error(error); process.exit(2); });
