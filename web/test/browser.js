// Shared by the phone test and the browser benchmark: Debian's chromium, headless, with
// WebGL 2 on SwiftShader, and a loopback server for the built site.
const http = require('http');
const fs = require('fs');
const path = require('path');
const puppeteer = require('puppeteer-core');

const CHROMIUM = process.env.CHROMIUM || '/usr/bin/chromium';
const TYPES = {'.html': 'text/html', '.js': 'text/javascript', '.css': 'text/css', '.json': 'application/json',
  '.wasm': 'application/wasm', '.png': 'image/png', '.data': 'application/octet-stream'};

// A static server for the site on 127.0.0.1 (a free port); resolves to its base URL and, per
// file since the last takeFetches(), how often it was asked for and sent whole, and the bytes
// sent to the page and to its service worker.
// types: file types to send instead of the usual ones (a host that gets one wrong); prelude:
// a script put first into index.html (what the test needs to see from the page's start).
// offline(true) makes it drop every request, as a phone without a network.
function serve(site, {types = {}, prelude = ''} = {}) {
  let offline = false;
  let fetches = {};
  const server = http.createServer((request, response) => {
    if (offline) return request.socket.destroy();
    const name = decodeURIComponent(new URL(request.url, 'http://x').pathname).replace(/^\/+/, '') || 'index.html';
    const file = path.join(site, path.normalize(name));
    if (!file.startsWith(site) || !fs.existsSync(file) || fs.statSync(file).isDirectory()) {
      response.writeHead(404);
      return response.end();
    }
    // As a static host does: a validator, so a second request for a file it has is answered
    // with "not modified" instead of the file again.
    const stat = fs.statSync(file);
    const tag = `"${stat.size}-${stat.mtimeMs}"`;
    const headers = {'Cache-Control': 'no-cache', 'ETag': tag};
    const count = fetches[name] = fetches[name] || {asked: 0, sent: 0, bytes: 0, workerBytes: 0};
    count.asked++;
    if (request.headers['if-none-match'] === tag) {
      response.writeHead(304, headers);
      return response.end();
    }
    count.sent++;
    // What the service worker fetches for the offline copy, apart.
    if (/\/sw\.js$/.test(request.headers.referer || '')) count.workerBytes += stat.size;
    else count.bytes += stat.size;
    response.writeHead(200, {...headers, 'Content-Type': types[path.extname(file)] || TYPES[path.extname(file)] || 'application/octet-stream'});
    if (name === 'index.html' && prelude)
      return response.end(fs.readFileSync(file, 'utf8').replace('<head>', `<head>\n<script>${prelude}</script>`));
    fs.createReadStream(file).pipe(response);
  });
  return new Promise((resolve) => server.listen(0, '127.0.0.1', () =>
    resolve({url: `http://127.0.0.1:${server.address().port}/`, offline: (on) => { offline = on; },
      close: () => { server.close(); server.closeAllConnections(); },
      takeFetches: () => { const taken = fetches; fetches = {}; return taken; }})));
}

function launch(extraArgs = []) {
  const args = ['--headless=new', '--use-angle=swiftshader', '--enable-unsafe-swiftshader',
    '--autoplay-policy=no-user-gesture-required', '--disable-background-timer-throttling', ...extraArgs];
  // The sandbox cannot start as root; only then it is left out.
  if (process.getuid && process.getuid() === 0) args.push('--no-sandbox');
  return puppeteer.launch({executablePath: CHROMIUM, headless: true, args});
}

// A 390 x 844 touch phone at twice the pixel density.
const PHONE = {userAgent: 'Mozilla/5.0 (Linux; Android 14; Pixel) AppleWebKit/537.36 (KHTML, like Gecko) Mobile Safari/537.36',
  viewport: {width: 390, height: 844, deviceScaleFactor: 2, isMobile: true, hasTouch: true}};

module.exports = {serve, launch, PHONE};
