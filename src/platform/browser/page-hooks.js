// Linked in front of the game (--pre-js): what the page sees of the game, on window.starlift.
//   firstFrame   performance.now() when the first frame (the menu) was shown
//   automate     with ?automate: one protocol line in, a promise of its reply line, resolved
//                once what the request saved is in IndexedDB
//   ready        a promise resolved when automate can be called
//   onFirstFrame, onEnded   set by the page: called at the first frame and when the game quits
window.starlift = window.starlift || {};
(() => {
  const page = window.starlift;
  let becomeReady;
  page.ready = new Promise((resolve) => { becomeReady = resolve; });
  const mark = (name) => { if (performance.mark) performance.mark('starlift: ' + name); };
  mark('runtime runs');
  Module.starliftFramePresented = () => {
    page.firstFrame = performance.now();
    mark('first frame');
    if (page.onFirstFrame) page.onFirstFrame();
  };
  Module.starliftEnded = () => { if (page.onEnded) page.onEnded(); };
  Module.starliftAutomationReady = () => {
    const answer = Module.cwrap('starlift_automate', 'string', ['string']);
    page.automate = (line) => {
      const reply = answer(String(line));
      return Module.starliftStorage.idle().then(() => reply);
    };
    becomeReady();
  };
})();
