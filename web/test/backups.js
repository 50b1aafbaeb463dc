// The phone test's backups: "Back up progress" downloads one file, "Restore from a backup"
// opens the browser's file picker and restores the file picked there, after asking; a
// damaged file changes nothing and the card says why. Both buttons are tapped with the
// engine's own input, as the browser lets only a player's tap open a picker. Also when the
// page asks to keep its storage: at the first finished run, once, and not at the start.
const fs = require('fs');
const os = require('os');
const path = require('path');
const {serve} = require('./browser');
const {playToTheCrash} = require('./boards');

// Put first into the page: counts the page's requests to keep its storage.
const COUNT_PERSIST = `window.persistAsked = 0;
if (!navigator.storage) Object.defineProperty(navigator, 'storage', {value: {}, configurable: true});
navigator.storage.persist = () => { ++window.persistAsked; return Promise.resolve(true); };`;

const PANEL = 'MenuCanvas/SettingsPanel';

const pause = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

// The file the page downloaded into `folder`, once the browser has finished writing it.
async function downloaded(folder, ms = 15000) {
  for (const end = Date.now() + ms; Date.now() < end; await pause(100)) {
    const names = fs.readdirSync(folder);
    const done = names.filter((name) => name.endsWith('.backup'));
    if (done.length && !names.some((name) => /\.(part|crdownload|download)$/.test(name))) return path.join(folder, done[0]);
  }
  return null;
}

async function backupsCase({engine, newTab, check, shot, openGame, site, prelude}) {
  const server = await serve(site, {prelude: prelude + COUNT_PERSIST});
  const scratch = fs.mkdtempSync(path.join(os.tmpdir(), 'starlift-backup-'));
  try {
    const tab = await newTab();
    await openGame(tab, server.url + 'index.html?automate');
    const ask = async (request) => JSON.parse(await tab.run((line) => window.starlift.automate(line), JSON.stringify(request)));
    const frames = (n) => ask({cmd: 'frames', n});
    const coins = async () => ((await ask({cmd: 'prefs'})).prefs || {}).Coins;
    const at = async (objectPath) => ((await ask({cmd: 'find', name: objectPath.split('/').pop()})).objects || [])
      .find((o) => o.path === objectPath) || {};
    const card = async () => {
      const message = await at(`${PANEL}/BackupCard/Message`);
      const text = message.id ? ((await ask({cmd: 'get', id: message.id, component: 'Text'})).fields || {}).text : '';
      return {shown: (await at(`${PANEL}/BackupCard`)).active === true, text,
        asks: (await at(`${PANEL}/BackupCard/RestoreConfirmButton`)).active === true};
    };
    // The picked file reaches the game between two requests, so the card is read again once
    // it shows what is awaited (or the time is up).
    const cardOnce = async (awaited) => {
      for (let tries = 0; tries < 50 && !awaited(await card()); ++tries) await pause(50);
      return card();
    };
    // Counts the fingers lifted, so a tap's frames come after the page has seen it.
    const listen = () => tab.run(() => {
      for (const kind of ['touchend', 'mouseup'])
        document.addEventListener(kind, () => { window.lifted = (window.lifted || 0) + 1; }, true);
    });
    await listen();
    // A finger on the middle of a widget, where the game has placed it on the window.
    const tap = async (objectPath) => {
      const [x0, y0, x1, y1] = (await at(objectPath)).screenRect;
      const ratio = await tab.run(() => devicePixelRatio);
      const spot = {x: Math.round((x0 + x1) / 2 / ratio), y: Math.round((y0 + y1) / 2 / ratio)};
      const before = await tab.run(() => window.lifted || 0);
      await tab.down(0, spot.x, spot.y);
      await frames(2);
      await tab.up(0);
      for (let tries = 0; tries < 100 && await tab.run(() => window.lifted || 0) === before; ++tries) await pause(20);
      await frames(3);
    };

    await frames(10);
    const atStart = await tab.run(() => window.persistAsked);
    const played = await playToTheCrash(tab, ask);
    const afterRun = await tab.run(() => window.persistAsked);
    const playedAgain = await playToTheCrash(tab, ask);
    const afterTwo = await tab.run(() => window.persistAsked);

    // Back up: one file downloaded, named as the desktop names it.
    await ask({cmd: 'load', scene: 0});
    await frames(2);
    await ask({cmd: 'prefs.set', key: 'Coins', int: 777});
    await ask({cmd: 'click', path: 'MenuCanvas/SettingsButton'});
    await frames(3);
    await tap(`${PANEL}/BackupButton`);
    const file = await downloaded(engine.downloads);
    const said = await card();
    await tab.screenshot(shot('backup-card'));
    check('"Back up progress" downloads the backup and says so', file && /^starlift-backup-\d{8}-\d{6}\.backup$/.test(path.basename(file)) &&
      said.shown && said.text.includes(path.basename(file)), `${file}: ${JSON.stringify(said)}`);
    if (!file) return;

    // Restore, in the page loaded again (an engine may have shown its downloads beside it):
    // the picker takes the download; the card asks first, then the coins come back, also
    // after a reload (stored in IndexedDB).
    await ask({cmd: 'prefs.set', key: 'Coins', int: 5});
    await tab.afterDownload();
    await openGame(tab, null, true);
    await listen();
    await ask({cmd: 'click', path: 'MenuCanvas/SettingsButton'});
    await frames(3);
    const picked = path.join(scratch, 'picked.backup');
    fs.copyFileSync(file, picked);
    await tab.chooseFile(() => tap(`${PANEL}/RestoreButton`), picked);
    const asking = await cardOnce((c) => c.shown && c.asks);
    const beforeYes = await coins();
    await ask({cmd: 'click', path: `${PANEL}/BackupCard/RestoreConfirmButton`});
    await frames(3);
    const restored = await coins();
    await openGame(tab, null, true);
    await listen();
    const reloaded = await coins();
    check('"Restore from a backup" takes the downloaded file from the picker, asks, and restores it for good',
      asking.asks && asking.text.includes('picked.backup') && beforeYes === 5 && restored === 777 && reloaded === 777,
      `${JSON.stringify(asking)}, coins ${beforeYes} -> ${restored}, after a reload ${reloaded}`);

    // A damaged file (one changed byte inside) is refused whole and changes nothing.
    await ask({cmd: 'prefs.set', key: 'Coins', int: 5});
    const bytes = fs.readFileSync(file);
    const inside = bytes.indexOf('777');
    bytes[inside] = '8'.charCodeAt(0);
    const damaged = path.join(scratch, 'damaged.backup');
    fs.writeFileSync(damaged, bytes);
    await ask({cmd: 'click', path: 'MenuCanvas/SettingsButton'});
    await frames(3);
    await tab.chooseFile(() => tap(`${PANEL}/RestoreButton`), damaged);
    const refused = await cardOnce((c) => c.shown && c.text.startsWith('Nothing was restored'));
    check('a damaged backup is refused, saying why, and nothing changes', inside > 0 && refused.shown && !refused.asks &&
      refused.text.startsWith('Nothing was restored: the file is damaged') && await coins() === 5, JSON.stringify(refused));

    check('the page asks to keep its storage at the first finished run, once, not at the start',
      played && playedAgain && atStart === 0 && afterRun === 1 && afterTwo === 1,
      `played ${played} ${playedAgain}, at the start ${atStart}, after a run ${afterRun}, after two ${afterTwo}`);
  } catch (error) {
    check('the backups case ran to its end', false, error && error.stack || error);
  } finally {
    server.close();
    fs.rmSync(scratch, {recursive: true, force: true});
  }
}

module.exports = {backupsCase};
