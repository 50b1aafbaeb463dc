// The page around the game: checks for WebGL 2, shows a loading bar while the game's files
// download, hands the canvas to the game and keeps the page still under the fingers.
//   index.html            the game
//   index.html?automate   the automation protocol instead, through window.starlift.automate
(() => {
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

  if (!document.createElement('canvas').getContext('webgl2')) {
    fail('Starlift needs WebGL 2, which this browser does not offer. ' +
         'Try a current Chrome, Firefox or Safari, or switch on hardware acceleration.');
    return;
  }

  // No page scroll, pinch zoom, double-tap zoom, long-press menu or text selection.
  const still = (event) => { if (event.cancelable) event.preventDefault(); };
  for (const kind of ['touchmove', 'gesturestart', 'gesturechange', 'contextmenu', 'selectstart', 'dblclick'])
    document.addEventListener(kind, still, {passive: false});
  // Portrait where the browser allows it (an installed app; elsewhere the manifest says so).
  if (screen.orientation && screen.orientation.lock) screen.orientation.lock('portrait').catch(() => {});

  window.starlift = window.starlift || {};
  window.starlift.onFirstFrame = () => { loading.hidden = true; document.body.classList.add('playing'); };
  window.starlift.onEnded = () => fail('Starlift has ended. Reload the page to play again.');

  window.Module = {
    canvas,
    arguments: automate ? ['--automate'] : [],
    print: (text) => console.log(text),
    printErr: (text) => console.warn(text),
    // Emscripten reports the download of starlift.data as "Downloading data... (x/y)".
    setStatus: (text) => {
      const m = /\((\d+(?:\.\d+)?)\/(\d+(?:\.\d+)?)\)/.exec(text || '');
      if (m) fill.style.width = Math.round(100 * Number(m[1]) / Number(m[2])) + '%';
      if (text) loadingText.textContent = text.replace(/\s*\(.*\)$/, '…');
    },
    onAbort: (what) => fail('Starlift stopped: ' + what),
    onRuntimeInitialized: () => { fill.style.width = '100%'; loadingText.textContent = 'Starting…'; },
  };
  canvas.addEventListener('webglcontextlost', (event) => {
    event.preventDefault();
    fail('The graphics stopped (WebGL context lost). Reload the page to play on.');
  });

  const script = document.createElement('script');
  script.src = 'starlift.js';
  script.onerror = () => fail('The game could not be loaded. Check the connection and reload.');
  document.body.appendChild(script);

  if ('serviceWorker' in navigator && location.protocol !== 'file:' && !automate)
    navigator.serviceWorker.register('sw.js').catch((error) => console.warn('Offline copy unavailable: ' + error));
})();
