// The first impression, for make bench-web: how soon a phone shows the menu. Cold loads in
// fresh browser contexts (no cache, no service worker, no saves) as the site is served by
// web/site-server.js (gzip, validators), on this machine as it is, with the CPU slowed down
// four times (DevTools' throttling: a mid-range phone), and with that on a slow 4G network;
// then a repeat visit that the service worker answers. Each figure is the median of 5 loads.
const {execFileSync} = require('child_process');
const fs = require('fs');
const {PHONE} = require('./browser');

const LOADS = 5;
// 1.6 Mbit/s down, 750 kbit/s up, 150 ms round trip (DevTools' "slow 4G").
const SLOW_4G = {offline: false, latency: 150, downloadThroughput: 1.6e6 / 8, uploadThroughput: 750e3 / 8};
const PHONE_CPU = 4;

const median = (values) => values.slice().sort((a, b) => a - b)[Math.floor(values.length / 2)];
const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

// Put into every page before its own scripts: notes, at every animation frame until the
// first menu frame, how far the loading bar is, so the bench sees when it stood still.
function watchLoadingBar() {
  window.loadingBarSeen = [];
  const look = () => {
    const fill = document.getElementById('loading-fill');
    if (fill) window.loadingBarSeen.push([performance.now(), getComputedStyle(fill).transform, fill.classList.contains('starting')]);
    if (!(window.starlift && window.starlift.firstFrame)) requestAnimationFrame(look);
  };
  requestAnimationFrame(look);
}

// The longest time the bar showed no change while the files downloaded: from the page's start
// until its last stretch begins (then the browser moves it in steps by itself while the game
// starts, which the page's frames, held up by that start, cannot see).
function longestStill(seen, firstFrame) {
  let longest = 0, since = 0, last = null;
  for (const [time, look, starting] of seen) {
    if (starting) return Math.max(longest, time - since);
    if (look === last) continue;
    longest = Math.max(longest, time - since);
    since = time;
    last = look;
  }
  return Math.max(longest, firstFrame - since);
}

// The cores this benchmark was given (make bench-web under taskset: the quiet ones), or
// null when it may use them all.
function ownCores() {
  const allowed = /Cpus_allowed_list:\s*(\S+)/.exec(fs.readFileSync('/proc/self/status', 'utf8'));
  const all = fs.readFileSync('/sys/devices/system/cpu/online', 'utf8').trim();
  return allowed && allowed[1] !== all ? allowed[1] : null;
}

// Every thread of the browser's processes on the benchmark's own cores. SwiftShader sets
// its drawing threads' affinity itself, to the first cores of the machine whatever the
// process was given (cores 0-3 for a browser on 11-14), so without this the GPU's work runs
// beside whatever else the machine does instead of on the cores the measurement has.
function keepOnOwnCores(browser) {
  const cores = ownCores();
  if (!cores) return;
  const children = new Map();
  for (const entry of fs.readdirSync('/proc').filter((d) => /^\d+$/.test(d))) {
    try {
      const stat = fs.readFileSync(`/proc/${entry}/stat`, 'utf8');
      const parent = Number(stat.slice(stat.lastIndexOf(')') + 2).split(' ')[1]);
      children.set(parent, [...(children.get(parent) || []), Number(entry)]);
    } catch (error) { /* it ended meanwhile */ }
  }
  const pin = (pid) => {
    try {
      execFileSync('taskset', ['-a', '-p', '-c', cores, String(pid)], {stdio: 'ignore'});
    } catch (error) { /* it ended meanwhile */ }
    for (const child of children.get(pid) || []) pin(child);
  };
  pin(browser.process().pid);
}

async function slowDown(page, {cpu = 1, network = null}) {
  const devtools = await page.createCDPSession();
  if (cpu > 1) await devtools.send('Emulation.setCPUThrottlingRate', {rate: cpu});
  if (network) {
    await devtools.send('Network.enable');
    await devtools.send('Network.emulateNetworkConditions', network);
  }
}

// The game marks its first frame when it has handed the frame's drawing to WebGL; the
// browser shows it only once the GPU process has drawn it (on SwiftShader that first draw
// builds every pipeline it meets: 100-250 ms here), so the figure is the frame's
// presentation, read from the browser's own trace of its frames: the frame whose main-thread
// part holds the mark, or the first frame presented after it if that one was dropped.
const TRACED = ['blink.user_timing', 'disabled-by-default-devtools.timeline.frame'];

function presentation(trace) {
  const events = trace.traceEvents || trace;
  const mark = events.find((e) => e.name === 'starlift: first frame');
  if (!mark) throw new Error('the trace holds no first frame mark');
  // Each frame's report and its main-thread stage, begin and end paired by id, in order.
  const open = new Map(), frames = [], stages = [];
  for (const e of events.filter((e) => e.pid === mark.pid && (e.ph === 'b' || e.ph === 'e') &&
    (e.name === 'PipelineReporter' || e.name === 'SendBeginMainFrameToCommit')).sort((a, b) => a.ts - b.ts)) {
    const key = `${e.name} ${JSON.stringify(e.id2 || e.id)}`;
    if (e.ph === 'b') { open.set(key, e); continue; }
    const begin = open.get(key);
    if (!begin) continue;
    open.delete(key);
    const span = {begin: begin.ts, end: e.ts, key: JSON.stringify(e.id2 || e.id)};
    if (e.name === 'PipelineReporter') {
      const state = ((begin.args || {}).frame_reporter || {}).state || '';
      frames.push({...span, presented: state.startsWith('STATE_PRESENTED')});
    } else {
      stages.push(span);
    }
  }
  const stage = stages.find((s) => s.begin <= mark.ts && mark.ts <= s.end);
  if (!stage) throw new Error('the trace holds no frame around the first frame mark');
  // The frame holding that stage; if it was dropped, the first frame begun after the stage's
  // commit (a frame the compositor began earlier may still show the loading page).
  const own = frames.find((f) => f.key === stage.key && f.begin <= stage.begin && stage.end <= f.end);
  const shown = own && own.presented ? own
    : frames.filter((f) => f.presented && f.begin >= stage.end).sort((a, b) => a.end - b.end)[0];
  if (!shown) throw new Error('the trace holds no presented frame after the first frame mark');
  return mark.args.data.startTime + (shown.end - mark.ts) / 1000;
}

// Until the frames after the first one have been drawn: the first was presented before them.
const framesAfter = (count) => new Promise((resolve) => {
  let left = count;
  const next = () => (--left <= 0 ? resolve() : requestAnimationFrame(next));
  requestAnimationFrame(next);
});

async function openMenu(context, url, conditions) {
  keepOnOwnCores(context.browser());
  const page = await context.newPage();
  await page.emulate(PHONE);
  await slowDown(page, conditions);
  await page.evaluateOnNewDocument(watchLoadingBar);
  await page.tracing.start({categories: TRACED});
  await page.goto(url, {waitUntil: 'domcontentloaded', timeout: 60000});
  await page.waitForFunction(() => window.starlift && window.starlift.firstFrame, {timeout: 60000, polling: 20});
  await page.evaluate(framesAfter, 4);
  const presented = presentation(JSON.parse(Buffer.from(await page.tracing.stop()).toString('utf8')));
  const seen = await page.evaluate(() => {
    // The start's moments: the page's own arrival, then what the page and the game marked.
    const [navigation] = performance.getEntriesByType('navigation');
    const moments = {'index.html in': navigation ? navigation.responseEnd : 0};
    for (const mark of performance.getEntriesByType('mark'))
      if (mark.name.startsWith('starlift: ') && !(mark.name.slice(10) in moments)) moments[mark.name.slice(10)] = mark.startTime;
    return {firstFrame: window.starlift.firstFrame, bar: window.loadingBarSeen, moments};
  });
  seen.moments['first frame presented'] = presented;
  return {page, firstFrame: presented, still: longestStill(seen.bar, seen.firstFrame), moments: seen.moments};
}

// Waits until the service worker is active and the server has sent nothing for a while.
async function settle(page, server) {
  await page.evaluate(() => navigator.serviceWorker.ready.then(() => true));
  let sent = server.sent();
  for (;;) {
    await sleep(500);
    if (server.sent() === sent) return;
    sent = server.sent();
  }
}

// Where the time to the first frame went: each moment's median over the loads, in the order
// they came, with the step from the one before.
function breakDown(loads) {
  const names = [...new Set(loads.flatMap((moments) => Object.keys(moments)))];
  const medians = names.map((name) => [name, median(loads.filter((m) => name in m).map((m) => m[name]))]);
  medians.sort((a, b) => a[1] - b[1]);
  let before = 0;
  return medians.map(([name, time]) => {
    const line = `${name} ${time.toFixed(0)} (+${(time - before).toFixed(0)})`;
    before = time;
    return line;
  }).join(', ');
}

// figure(name, value, unit, bound) prints a line of the report.
async function firstFrameFigures(browser, server, figure) {
  const url = server.url + 'index.html';
  const kinds = [
    {name: 'first menu frame', conditions: {}},
    {name: 'first menu frame, CPU 4x slower', conditions: {cpu: PHONE_CPU}, bound: 1200},
    {name: 'first menu frame, CPU 4x slower on slow 4G', conditions: {cpu: PHONE_CPU, network: SLOW_4G}, bound: 8000},
  ];
  const results = {};
  let visitBytes = null;
  const repeats = [], repeatMoments = [];
  for (const kind of kinds) results[kind.name] = {times: [], still: [], moments: []};
  for (let i = 0; i < LOADS; ++i) {
    for (const kind of kinds) {
      const context = await browser.createBrowserContext();
      const before = server.sent();
      const {page, firstFrame, still, moments} = await openMenu(context, url, kind.conditions);
      results[kind.name].times.push(firstFrame);
      results[kind.name].still.push(still);
      results[kind.name].moments.push(moments);
      if (kind === kinds[0]) {
        // What a first visit downloads in all: the page's files and what the service worker
        // then keeps for offline play. Then the repeat visit, answered from that copy.
        await settle(page, server);
        visitBytes = Math.max(visitBytes || 0, server.sent() - before);
        await page.close();
        // A repeat visit comes later: the renderer first lets go of the closed page (its wasm
        // memory and GL context), which would otherwise hold the new one up 200-400 ms.
        await sleep(2000);
        const repeat = await openMenu(context, url, {cpu: PHONE_CPU});
        repeats.push(repeat.firstFrame);
        repeatMoments.push(repeat.moments);
        await repeat.page.close();
      }
      await context.close();
    }
  }
  for (const kind of kinds) {
    const {times, still} = results[kind.name];
    console.log(`  ${kind.name}: ${times.map((t) => t.toFixed(0)).join(', ')} ms; the loading bar stood still at most ${still.map((t) => t.toFixed(0)).join(', ')} ms`);
    console.log(`    ms after navigation (median): ${breakDown(results[kind.name].moments)}`);
  }
  console.log(`  repeat visit, CPU 4x slower: ${repeats.map((t) => t.toFixed(0)).join(', ')} ms`);
  console.log(`    ms after navigation (median): ${breakDown(repeatMoments)}`);
  figure('browser download of a first visit, gzipped, as sent', (visitBytes / 1e6).toFixed(3), 'MB', 1.0);
  figure(`${kinds[0].name}, median of ${LOADS} cold loads`, median(results[kinds[0].name].times).toFixed(0), 'ms', 300);
  for (const kind of kinds.slice(1))
    figure(`${kind.name}, median of ${LOADS} cold loads`, median(results[kind.name].times).toFixed(0), 'ms', kind.bound);
  figure('loading bar standing still during the download on slow 4G, longest, median of 5 cold loads',
    median(results[kinds[2].name].still).toFixed(0), 'ms', 1000);
  figure(`repeat visit's first menu frame (service worker), CPU 4x slower, median of ${LOADS}`,
    median(repeats).toFixed(0), 'ms', 1200);
}

module.exports = {firstFrameFigures};
