// The phone test's boards: the browser build against a real board server laid out as `make
// serve` lays it out (the site beside the API on one origin, config.json saying where), the
// server started here on 127.0.0.1 with SQLite in a temporary folder and stopped at the end.
// Also the daily seed table, as the browser build computes it.
const fs = require('fs');
const os = require('os');
const path = require('path');
const net = require('net');
const {spawn} = require('child_process');

let siteDir = '';
const site = () => siteDir;

// A tank that is dry in seconds: the run ends soon, and the replay is the same on the server.
const THIRSTY = '{"name":"Base","speed":2.0,"levelSpeed":0,"fuelConsumptionSpeed":20.0,"levelFuel":0,' +
  '"control":1.0,"levelControl":0,"resourceTime":1.0,"levelResource":0}\n';

function freePort() {
  return new Promise((resolve) => {
    const probe = net.createServer();
    probe.listen(0, '127.0.0.1', () => { const {port} = probe.address(); probe.close(() => resolve(port)); });
  });
}

// starlift-server on `port`, serving a copy of the site with config.json; resolves once it listens.
function startServer(binary, game, folder, port) {
  return new Promise((resolve, reject) => {
    const child = spawn(binary, ['--listen', `127.0.0.1:${port}`, '--database', `sqlite:${folder}/boards.sqlite3`,
      '--site', `${folder}/site`, '--game', game, '--verifiers', '1'], {stdio: ['ignore', 'pipe', 'pipe']});
    process.on('exit', () => child.kill('SIGKILL'));  // even when the case is given up on
    let said = '';
    const timer = setTimeout(() => reject(new Error('the board server did not start: ' + said)), 20000);
    const hear = (chunk) => {
      said += chunk;
      if (/listening/.test(said)) { clearTimeout(timer); resolve(child); }
    };
    child.stdout.on('data', hear);
    child.stderr.on('data', (chunk) => { said += chunk; });
    child.on('exit', (code) => { clearTimeout(timer); reject(new Error(`the board server ended (${code}): ${said}`)); });
  });
}

// SIGTERM, as a service manager stops it; one that has not ended 10 s later is killed.
function stopServer(child) {
  return new Promise((resolve) => {
    if (child.exitCode !== null || child.signalCode !== null) return resolve();
    child.removeAllListeners('exit');
    const stuck = setTimeout(() => child.kill('SIGKILL'), 10000);
    child.on('exit', () => { clearTimeout(stuck); resolve(); });
    child.kill('SIGTERM');
  });
}

// The board server's answer as JSON, given 30 s.
const fetchJson = (url) => fetch(url, {signal: AbortSignal.timeout(30000)}).then((r) => r.json());

async function dailySeedsMatch(ask, check) {
  const table = process.env.STARLIFT_DAILY_SEEDS;
  if (!table || !fs.existsSync(table)) return check('the daily seed table is at hand', false, table);
  const rows = fs.readFileSync(table, 'utf8').split('\n').filter((l) => l && !l.startsWith('#')).map((l) => l.split('\t'));
  const wrong = [];
  for (const [date, seed] of rows) {
    const reply = await ask({cmd: 'daily', date});
    if (!reply.ok || reply.date !== date || String(reply.seed) !== seed) wrong.push(`${date}: ${JSON.stringify(reply)}`);
  }
  check('the browser build gives the daily seed table', rows.length > 0 && wrong.length === 0, wrong.join(' | '));
}

// Runs one whole run in the page: the thirsty tank, the joystick hard over, frames until the
// game-over screen.
async function playToTheCrash(tab, ask) {
  await ask({cmd: 'prefs.set', key: 'HintsShown', int: 1});
  await tab.run((tank) => FS.writeFile('/data/settings.JSON', tank), THIRSTY);
  await ask({cmd: 'load', scene: 0});  // from wherever the last run left the game
  await ask({cmd: 'frames', n: 2});
  if (!(await ask({cmd: 'click', path: 'MenuCanvas/StartButton'})).ok) return false;
  await ask({cmd: 'joystick', h: 1, v: 0});
  for (let i = 0; i < 120 && (await ask({cmd: 'state'})).scene !== 2; ++i) await ask({cmd: 'seconds', t: 1});
  await ask({cmd: 'joystick', h: 0, v: 0});
  return (await ask({cmd: 'state'})).scene === 2;
}

// Frames until the boards are done with the queue and the last run's verdict is in.
async function awaitVerdict(ask, seconds = 90) {
  const until = Date.now() + seconds * 1000;
  let boards = {};
  while (Date.now() < until) {
    await ask({cmd: 'frames', n: 6});
    boards = await ask({cmd: 'boards'});
    const status = (boards.last || {}).status;
    if (boards.queue === 0 && status && status !== 'queued') return boards;
    await new Promise((resolve) => setTimeout(resolve, 100));
  }
  return boards;
}

// One engine's tab through the case; `openGame(tab, url, reload)` waits for the game.
async function boardsCase({newTab, check, shot, openGame}) {
  const binary = process.env.STARLIFT_SERVER;
  const game = process.env.STARLIFT_GAME;
  if (!binary || !fs.existsSync(binary) || !game || !fs.existsSync(game))
    return check('the board server and the desktop game are built', false, `${binary}, ${game}`);
  const folder = fs.mkdtempSync(path.join(os.tmpdir(), 'starlift-boards-'));
  fs.cpSync(site(), path.join(folder, 'site'), {recursive: true});
  fs.writeFileSync(path.join(folder, 'site', 'config.json'), '{"leaderboard":"/api/v1"}\n');
  const port = await freePort();
  const url = `http://127.0.0.1:${port}/`;
  let server = null;
  try {
    server = await startServer(binary, game, folder, port);
    const tab = await newTab();
    await openGame(tab, url + 'index.html?automate');
    const ask = async (request) => JSON.parse(await tab.run((line) => window.starlift.automate(line), JSON.stringify(request)));
    await dailySeedsMatch(ask, check);

    await ask({cmd: 'prefs.set', key: 'PlayerName', string: 'Pia'});
    const played = await playToTheCrash(tab, ask);
    const first = await awaitVerdict(ask);
    await tab.screenshot(shot('boards-game-over'));
    const board = await fetchJson(url + 'api/v1/boards/world');
    const entry = (board.entries || [])[0] || {};
    check('a run played in the page appears on the board with its score', played && (first.last || {}).status === 'verified' &&
      entry.name === 'Pia' && entry.score === first.last.score, `${JSON.stringify(first)} ${JSON.stringify(board)}`);

    // The server goes away; the next run waits in the queue, and goes after a reload.
    await stopServer(server);
    server = null;
    const second = await playToTheCrash(tab, ask);
    await ask({cmd: 'frames', n: 30});
    const waiting = await ask({cmd: 'boards'});
    check('a run finished with the server stopped waits in the queue', second && waiting.queue === 1, JSON.stringify(waiting));
    server = await startServer(binary, game, folder, port);
    await openGame(tab, url + 'index.html?automate', true);
    const after = await awaitVerdict(ask);
    const run = (after.last || {}).run;
    const known = run ? await fetchJson(url + `api/v1/runs/${run}`) : {};
    check('the run finished offline is sent after a reload', after.queue === 0 && run && run !== first.last.run &&
      ['verified', 'not ranked'].includes(known.status), `${JSON.stringify(after)} ${JSON.stringify(known)}`);
  } catch (error) {
    check('the boards case ran to its end', false, error && error.stack || error);
  } finally {
    if (server) await stopServer(server);
    fs.rmSync(folder, {recursive: true, force: true});
  }
}

module.exports = {boardsCase, playToTheCrash, freePort, setSite: (dir) => { siteDir = dir; }};
