// The browser build's figures (make bench-web), each with its bound, in the report form of
// scripts/run-bench: "<figure>: <value> <unit> (bound <= <bound>) ok" (or OVER).
//   node bench.js SITE_DIR BENCH_DIR DESKTOP_PHYSICS_PROGRAM
const {execFileSync} = require('child_process');
const fs = require('fs');
const path = require('path');
const zlib = require('zlib');
const {serve, launch, PHONE} = require('./browser');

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

async function main() {
  // Everything the page downloads: every file of the site (the service worker fetches them
  // all), as a server compressing with gzip sends them.
  let gzipped = 0;
  for (const name of fs.readdirSync(site)) {
    const bytes = zlib.gzipSync(fs.readFileSync(path.join(site, name)), {level: 9}).length;
    console.log(`  ${name}: ${(bytes / 1024).toFixed(1)} KiB gzipped`);
    gzipped += bytes;
  }
  figure('browser download, gzipped', (gzipped / 1e6).toFixed(2), 'MB', 2.5);

  const server = await serve(site);
  const browser = await launch();
  try {
    // Cold loads: each in a fresh browser context (no cache, no service worker, no saves).
    const times = [];
    for (let i = 0; i < 5; ++i) {
      const context = await browser.createBrowserContext();
      const page = await context.newPage();
      await page.emulate(PHONE);
      await page.goto(server.url + 'index.html', {waitUntil: 'domcontentloaded'});
      await page.waitForFunction(() => window.starlift && window.starlift.firstFrame, {timeout: 60000, polling: 20});
      const t = await page.evaluate(() => window.starlift.firstFrame);
      console.log(`  cold load ${i + 1}: first menu frame at ${t.toFixed(0)} ms`);
      times.push(t);
      await context.close();
    }
    figure('navigation to the first menu frame, median of 5 cold loads', median(times).toFixed(0), 'ms', 1500);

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
    server.close();
  }
  process.exit(lines.some((l) => l.endsWith('OVER')) ? 1 : 0);
}

main().catch((error) => { console.error(error); process.exit(2); });
