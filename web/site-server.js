// A static server for the built site, as common web hosts serve one: gzip to a browser that
// accepts it, an ETag on every file (a revalidation with an unchanged file is a 304 with no
// body) and "no-cache", so a new build is seen at once. Used by `make web-serve`, the phone
// test and the browser benchmark.
//   node site-server.js SITE_DIR [--host 127.0.0.1] [--port 8000]
const crypto = require('crypto');
const fs = require('fs');
const http = require('http');
const path = require('path');
const zlib = require('zlib');

const TYPES = {'.html': 'text/html; charset=utf-8', '.js': 'text/javascript', '.css': 'text/css',
  '.json': 'application/json', '.wasm': 'application/wasm', '.png': 'image/png',
  '.data': 'application/octet-stream'};
// PNG is compressed already; everything else of the site shrinks.
const COMPRESSED = new Set(['.png']);

// Each file's bytes, gzipped bytes and tag, made once per version of the file on disk.
function fileCache() {
  const entries = new Map();
  return (file, stat) => {
    const key = `${stat.mtimeMs}:${stat.size}`;
    let entry = entries.get(file);
    if (!entry || entry.key !== key) {
      const bytes = fs.readFileSync(file);
      const tag = '"' + crypto.createHash('sha256').update(bytes).digest('hex').slice(0, 20) + '"';
      const gzip = COMPRESSED.has(path.extname(file)) ? null : zlib.gzipSync(bytes, {level: 9});
      entry = {key, bytes, tag, gzip};
      entries.set(file, entry);
    }
    return entry;
  };
}

// Resolves to {url, port, close, sent}: sent() is the number of body bytes sent so far (as
// they went over the wire, compressed or not), to weigh what a visit downloads.
function serve(site, {host = '127.0.0.1', port = 0} = {}) {
  const root = path.resolve(site);
  const cached = fileCache();
  let sent = 0;
  const server = http.createServer((request, response) => {
    if (request.method !== 'GET' && request.method !== 'HEAD') {
      response.writeHead(405, {Allow: 'GET, HEAD'});
      return response.end();
    }
    let name;
    try {
      name = decodeURIComponent(new URL(request.url, 'http://host').pathname);
    } catch {
      response.writeHead(400);
      return response.end();
    }
    if (name.endsWith('/')) name += 'index.html';
    const file = path.join(root, path.normalize(name));
    const inside = path.relative(root, file);
    let stat = null;
    if (inside && !inside.startsWith('..') && !path.isAbsolute(inside)) {
      try { stat = fs.statSync(file); } catch { stat = null; }
    }
    if (!stat || !stat.isFile()) {
      response.writeHead(404);
      return response.end();
    }
    const entry = cached(file, stat);
    const headers = {'Content-Type': TYPES[path.extname(file)] || 'application/octet-stream',
      'Cache-Control': 'no-cache', ETag: entry.tag, Vary: 'Accept-Encoding'};
    if ((request.headers['if-none-match'] || '').split(/\s*,\s*/).includes(entry.tag)) {
      response.writeHead(304, headers);
      return response.end();
    }
    const gzip = entry.gzip && /\bgzip\b/.test(request.headers['accept-encoding'] || '');
    const body = gzip ? entry.gzip : entry.bytes;
    if (gzip) headers['Content-Encoding'] = 'gzip';
    headers['Content-Length'] = body.length;
    response.writeHead(200, headers);
    if (request.method === 'HEAD') return response.end();
    sent += body.length;
    response.end(body);
  });
  return new Promise((resolve, reject) => {
    server.once('error', reject);
    server.listen(port, host, () => {
      const address = server.address();
      const shown = address.address.includes(':') ? `[${address.address}]` : address.address;
      resolve({url: `http://${shown}:${address.port}/`, port: address.port, sent: () => sent,
        close: () => new Promise((done) => { server.closeAllConnections(); server.close(done); })});
    });
  });
}

module.exports = {serve};

if (require.main === module) {
  const args = process.argv.slice(2);
  const option = (name, fallback) => {
    const at = args.indexOf(name);
    return at >= 0 && at + 1 < args.length ? args.splice(at, 2)[1] : fallback;
  };
  const host = option('--host', '127.0.0.1');
  const port = Number(option('--port', '8000'));
  const site = args[0];
  if (!site || !fs.existsSync(site) || !Number.isInteger(port)) {
    console.error('usage: node site-server.js SITE_DIR [--host HOST] [--port PORT]');
    process.exit(2);
  }
  serve(site, {host, port}).then(
    (server) => console.log(`Starlift on ${server.url} (Ctrl-C stops)`),
    (error) => { console.error(`site-server: cannot listen on ${host}:${port}: ${error.message}`); process.exit(1); });
}
