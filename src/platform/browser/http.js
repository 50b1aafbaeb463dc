// Linked in front of the game (--pre-js): the page's side of the game's HTTP. A request's
// answer (or why none came) goes back to the game through starlift_http_finished.
Module.starliftHttp = (id, method, url, headers, body, timeoutMs) => {
  const finish = (status, bytes, retryAfter, error) => {
    const size = bytes ? bytes.length : 0;
    const at = Module.ccall('starlift_http_buffer', 'number', ['number'], [size]);
    if (size) HEAPU8.set(bytes, at);
    Module.ccall('starlift_http_finished', null, ['number', 'number', 'number', 'number', 'number', 'string'],
                 [id, status, at, size, retryAfter, error]);
  };
  const abort = new AbortController();
  const timer = setTimeout(() => abort.abort(), timeoutMs);
  const init = {method, headers, signal: abort.signal, cache: 'no-store'};
  if (method !== 'GET' && method !== 'HEAD') init.body = body;
  fetch(url, init)
    .then((response) => response.arrayBuffer().then((data) => {
      const hint = Number(response.headers.get('Retry-After'));
      finish(response.status, new Uint8Array(data), Number.isFinite(hint) && hint >= 0 ? hint : -1, '');
    }))
    .catch((error) => finish(0, null, -1, abort.signal.aborted ? 'timed out' : String(error.message || error)))
    .finally(() => clearTimeout(timer));
};
