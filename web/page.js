// The page around the game: checks for WebGL 2, downloads the game's files (each once, all
// at the start) with a loading bar, hands the canvas to the game and keeps the page still
// under the fingers.
//   index.html            the game
//   index.html?automate   the automation protocol instead, through window.starlift.automate
//   config.json           where the boards are, when the site has them
(() => {
  // The start's moments on the page's timeline (the first-impression benchmark reads them;
  // the game adds its own, "starlift: main" and on).
  const mark = (name) => { if (performance.mark) performance.mark('starlift: ' + name); };
  mark('page runs');
  const automate = new URLSearchParams(location.search).has('automate');
  const canvas = document.getElementById('canvas');
  const loading = document.getElementById('loading');
  const fill = document.getElementById('loading-fill');
  const loadingText = document.getElementById('loading-text');
  const problem = document.getElementById('problem');
  const fail = (text) => {
    loading.hidden = true;
    problem.textContent = text;
    problem.hidden = false;
  };

  const needsWebGl2 = () => fail('Starlift needs WebGL 2, which this browser does not offer. ' +
    'Try a current Chrome, Firefox or Safari, or switch on hardware acceleration.');
  if (typeof WebGL2RenderingContext === 'undefined') {
    needsWebGl2();
    return;
  }

  // No page scroll, pinch zoom, double-tap zoom, long-press menu or text selection.
  const still = (event) => { if (event.cancelable) event.preventDefault(); };
  for (const kind of ['touchmove', 'gesturestart', 'gesturechange', 'contextmenu', 'selectstart', 'dblclick'])
    document.addEventListener(kind, still, {passive: false});

  window.starlift = window.starlift || {};
  window.starlift.onFirstFrame = () => {
    loading.hidden = true;
    registerOfflineCopy();
    document.body.classList.add('playing');
    fitCanvas();
    window.addEventListener('resize', fitCanvas);  // after the game's own listener
  };
  window.starlift.onEnded = () => fail('Starlift has ended. Reload the page to play again.');

  // The two large files are fetched here, at once and once each, and handed to the runtime:
  // the wasm compiles while it streams in (a host that serves it with another type than
  // application/wasm, or an engine without streaming, gets it compiled from the whole file),
  // and the data package waits in memory for the file system. The runtime would otherwise
  // fetch both itself only once starlift.js has run, and a preload hint for them is not
  // taken up by every engine: those download the files twice.
  const cannotLoad = (error) => {
    console.warn('Starlift: ' + (error && error.message || error));
    fail('The game could not be loaded. Check the connection and reload.');
  };
  const download = (name) => fetch(name).then((response) => {
    if (!response.ok) throw new Error(name + ': HTTP ' + response.status);
    mark(name + ' answers');
    return counted(name, response);
  });
  // The bar follows the bytes of both files as they arrive (their sizes are written in at
  // build time: a compressed response's length says nothing of what it unpacks to), up to
  // nine tenths; the rest steps on while the game starts (an animation the browser runs
  // even while the page's script is busy).
  const expected = {'starlift.wasm': Number('@STARLIFT_WASM_BYTES@') || 0, 'starlift.data': Number('@STARLIFT_DATA_BYTES@') || 0};
  const received = {'starlift.wasm': 0, 'starlift.data': 0};
  const showLoaded = (share) => { fill.style.transform = `scaleX(${share})`; };
  // Counted on a copy of the response: the game's own stays as fetched (the browser keeps the
  // compiled wasm of a fetched response for the next visit).
  const counted = (name, response) => {
    const total = expected['starlift.wasm'] + expected['starlift.data'];
    if (!response.body || total === 0) return response;
    const reader = response.clone().body.getReader();
    const next = () => reader.read().then(({done, value}) => {
      if (done) return;
      received[name] += value.byteLength;
      showLoaded(0.9 * Math.min(1, (received['starlift.wasm'] + received['starlift.data']) / total));
      return next();
    });
    next().catch(() => {});  // the game's own read reports a broken download
    return response;
  };
  const wholeModule = (response) => response.arrayBuffer().then((bytes) => WebAssembly.compile(bytes));
  const wasm = download('starlift.wasm').then((response) => {
    if (!WebAssembly.compileStreaming) return wholeModule(response);
    // A refused type rejects before the body is read, so the same response still serves.
    return WebAssembly.compileStreaming(response).catch((error) => {
      if (response.bodyUsed) throw error;
      console.log('The wasm is compiled from the whole file: ' + error.message);
      return wholeModule(response);
    });
  });
  wasm.then(() => mark('wasm compiled'), () => {});  // a failure is reported when the runtime asks for the wasm
  const data = download('starlift.data').then((response) => response.arrayBuffer()).then((bytes) => {
    mark('data in');
    return bytes;
  });
  // The game's own WebGL 2 context, made now while the files download (they were asked for
  // first: making a context takes a while): the runtime's request for it later returns this
  // one. The same attributes as the game asks for (a colour buffer with alpha, a depth
  // buffer, no stencil, no multisampling).
  if (!canvas.getContext('webgl2', {alpha: true, depth: true, stencil: false, antialias: false})) {
    needsWebGl2();
    return;
  }

  // Both in: the last stretch starts now, while the page still has a moment before the
  // game's start takes it.
  Promise.all([wasm, data]).then(() => {
    fill.classList.add('starting');
    showLoaded(1);
    loadingText.textContent = 'Starting…';
  }, () => {});

  window.Module = {
    canvas,
    arguments: automate ? ['--automate'] : [],
    print: (text) => console.log(text),
    printErr: (text) => console.warn(text),
    setStatus: (text) => { if (text) loadingText.textContent = text.replace(/\.*$/, '…'); },
    onAbort: (what) => fail('Starlift stopped: ' + what),
    instantiateWasm: (imports, receive) => {
      wasm.then((module) => WebAssembly.instantiate(module, imports).then((instance) => {
        mark('wasm instantiated');
        receive(instance, module);
      }))
        .catch(cannotLoad);
      return {};  // the exports arrive through receive
    },
    getPreloadedPackage: () => dataPackage,
  };
  let dataPackage = null;
  // The canvas covers the screen in whole device pixels (the nearest number; a fraction over
  // the edge is cut off), its drawing buffer exactly as many: a CSS box of a fractional
  // number of them leaves the buffer a pixel short, stretched over it. The game's own resize
  // handling multiplies the box by the ratio and cuts off the fraction, so this runs after it.
  // The game lays its screens out inside the safe area: the insets in device pixels, left,
  // top, right, bottom (src/platform/browser/SafeArea.cpp reads them at each frame).
  const safeArea = document.createElement('div');
  safeArea.id = 'safe-area';
  document.body.appendChild(safeArea);
  const readSafeArea = () => {
    const ratio = window.devicePixelRatio || 1;
    const style = getComputedStyle(safeArea);
    const insets = ['paddingLeft', 'paddingTop', 'paddingRight', 'paddingBottom']
      .map((side) => Math.max(0, parseFloat(style[side]) || 0) * ratio);
    window.Module.starliftSafeArea = insets;
    if (window.Module.calledRun && window.Module._starlift_safe_area_changed)
      window.Module._starlift_safe_area_changed(...insets);
  };
  const fitCanvas = () => {
    readSafeArea();
    const ratio = window.devicePixelRatio || 1;
    canvas.style.width = canvas.style.height = '';
    const box = canvas.getBoundingClientRect();
    const width = Math.max(1, Math.round(box.width * ratio));
    const height = Math.max(1, Math.round(box.height * ratio));
    canvas.style.width = width / ratio + 'px';
    canvas.style.height = height / ratio + 'px';
    if (canvas.width !== width) canvas.width = width;
    if (canvas.height !== height) canvas.height = height;
  };
  fitCanvas();
  canvas.addEventListener('webglcontextlost', (event) => {
    event.preventDefault();
    fail('The graphics stopped (WebGL context lost). Reload the page to play on.');
  });

  // Where the boards are: config.json beside this page ({"leaderboard":"/api/v1"}), kept for
  // a start without the network so runs finished offline still queue for the boards. A site
  // without the file has no boards.
  const remembered = 'starlift.leaderboard';
  const boards = fetch('config.json', {cache: 'no-store'})
    .then((response) => (response.ok ? response.json() : {}))
    .then((config) => {
      if (config.offline) throw new Error('offline');  // the offline copy's answer
      const root = typeof config.leaderboard === 'string' ? new URL(config.leaderboard, location.href).href : '';
      try { if (root) localStorage.setItem(remembered, root); else localStorage.removeItem(remembered); } catch (e) {}
      return root;
    })
    .catch(() => { try { return localStorage.getItem(remembered) || ''; } catch (e) { return ''; } });

  // The runtime asks for the data package as soon as it runs, so it runs once that is here,
  // and once no other tab plays (tabs.js; the automation page is a tool's and does not ask).
  const mayPlay = automate || !window.starlift.tabs ? Promise.resolve() : window.starlift.tabs.play();
  Promise.all([data, boards, mayPlay]).then(([bytes, root]) => {
    dataPackage = bytes;
    if (root) window.Module.arguments.push('--leaderboard', root);
    const script = document.createElement('script');
    mark('runtime script asked for');
    script.src = 'starlift.js';
    script.onerror = () => cannotLoad('starlift.js did not load');
    document.body.appendChild(script);
  }, cannotLoad);

  // After the first frame: the worker's copy of the site then takes no bandwidth from the
  // first start (what the page fetched is in the browser's cache; a host with validators
  // answers the worker's requests with "not modified").
  function registerOfflineCopy() {
    if ('serviceWorker' in navigator && location.protocol !== 'file:' && !automate)
      navigator.serviceWorker.register('sw.js').catch((error) => console.warn('Offline copy unavailable: ' + error));
  }
})();
