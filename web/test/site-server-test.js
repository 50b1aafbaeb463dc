// web/site-server.js serves the site as a web host does: gzip only to a client that accepts
// it (and not for PNG), the file itself otherwise, "not modified" for a tag it gave out,
// and nothing outside the site's folder. Prints one line per case, then "N passed, N failed".
//   node site-server-test.js
const fs = require('fs');
const http = require('http');
const os = require('os');
const path = require('path');
const zlib = require('zlib');
const {serve} = require('../site-server');

// The path goes out as written (no URL parser in between folds "..").
function get(url, headers = {}) {
  const {hostname, port, pathname} = new URL(url.replace(/\/[^/]*$/, '/'));
  const raw = pathname + url.slice(url.lastIndexOf('/') + 1);
  return new Promise((resolve, reject) => {
    http.get({hostname, port, path: raw, headers}, (response) => {
      const chunks = [];
      response.on('data', (c) => chunks.push(c));
      response.on('end', () => resolve({status: response.statusCode, headers: response.headers, body: Buffer.concat(chunks)}));
    }).on('error', reject);
  });
}

async function main() {
  const root = fs.mkdtempSync(path.join(os.tmpdir(), 'site-server-'));
  const site = path.join(root, 'site');
  fs.mkdirSync(site);
  const wasm = Buffer.from('\0asm'.repeat(500));
  fs.writeFileSync(path.join(site, 'index.html'), '<!doctype html><title>x</title>');
  fs.writeFileSync(path.join(site, 'game.wasm'), wasm);
  fs.writeFileSync(path.join(site, 'icon.png'), Buffer.alloc(300, 7));
  fs.writeFileSync(path.join(root, 'secret.txt'), 'outside');
  const server = await serve(site);
  const results = [];
  const check = (name, ok, detail) => {
    results.push(!!ok);
    console.log(`${ok ? 'PASS' : 'FAIL'} ${name}${ok ? '' : ': ' + detail}`);
  };
  try {
    const zipped = await get(server.url + 'game.wasm', {'accept-encoding': 'gzip, br'});
    check('gzip to a client that accepts it, with the wasm type', zipped.status === 200 &&
      zipped.headers['content-encoding'] === 'gzip' && zipped.headers['content-type'] === 'application/wasm' &&
      zlib.gunzipSync(zipped.body).equals(wasm) && zipped.body.length < wasm.length,
    JSON.stringify(zipped.headers));
    const plain = await get(server.url + 'game.wasm');
    check('the file itself to a client that does not', plain.status === 200 && !plain.headers['content-encoding'] &&
      plain.body.equals(wasm), JSON.stringify(plain.headers));
    const png = await get(server.url + 'icon.png', {'accept-encoding': 'gzip'});
    check('PNG is sent as it is', png.status === 200 && !png.headers['content-encoding'] && png.body.length === 300,
      JSON.stringify(png.headers));
    const again = await get(server.url + 'game.wasm', {'accept-encoding': 'gzip', 'if-none-match': zipped.headers.etag});
    check('a known tag is answered "not modified", without the file', again.status === 304 && again.body.length === 0,
      `${again.status} ${again.body.length}`);
    fs.writeFileSync(path.join(site, 'game.wasm'), Buffer.concat([wasm, Buffer.from('more')]));
    fs.utimesSync(path.join(site, 'game.wasm'), new Date(), new Date(Date.now() + 5000));
    const changed = await get(server.url + 'game.wasm', {'if-none-match': zipped.headers.etag});
    check('a changed file is sent again under a new tag', changed.status === 200 && changed.body.length === wasm.length + 4 &&
      changed.headers.etag !== zipped.headers.etag, `${changed.status} ${changed.body.length}`);
    const folder = await get(server.url);
    check('the folder is its index.html', folder.status === 200 && folder.body.toString().includes('<title>x'), folder.status);
    for (const name of ['../secret.txt', '%2e%2e/secret.txt', '..%2fsecret.txt', 'missing.js', '%zz']) {
      const outside = await get(server.url + name);
      check(`nothing for ${name}`, outside.status >= 400 && !outside.body.toString().includes('outside'),
        `${outside.status} ${outside.body}`);
    }
  } finally {
    await server.close();
    fs.rmSync(root, {recursive: true, force: true});
  }
  const failed = results.filter((ok) => !ok).length;
  console.log(`site server: ${results.length - failed} passed, ${failed} failed`);
  process.exit(failed ? 1 : 0);
}

main().catch((error) => { console.error(error); process.exit(2); });
