// Linked in front of the game (--pre-js). The data folder lives in IndexedDB: before main
// runs it is mounted at /data and loaded; every change the game reports (StorageSync) is
// copied back at once, one copy at a time. Failures go to the game's log (a failed copy is
// tried again with the next change, and when the page is hidden); two in a row also show a
// notice on the page until a copy gets through. stop() ends the copies for good (another
// tab plays now: tabs.js). keep() asks the browser once to keep the site's storage (Safari
// clears a site's storage after days without a visit otherwise).
Module.starliftStorage = (() => {
  let inFlight = false;  // a copy is on its way
  let again = false;     // a change arrived during it
  let failed = false;    // the last copy did not make it
  let failures = 0;      // copies that failed in a row
  let stopped = false;
  let kept = false;
  let waiters = [];
  const notice = (shown) => {
    const box = typeof document !== 'undefined' && document.getElementById('storage-notice');
    if (box) box.hidden = !shown;
  };
  const report = (stored, reason) =>
    Module.ccall('starlift_storage_report', null, ['number', 'string'], [stored ? 1 : 0, reason]);
  const copy = () => {
    inFlight = true;
    again = false;
    FS.syncfs(false, (error) => {
      inFlight = false;
      failed = !!error;
      failures = error ? failures + 1 : 0;
      notice(failures >= 2);
      report(!error, error ? String(error.message || error.name || error) : '');
      if (again) return copy();
      const done = waiters;
      waiters = [];
      done.forEach((resolve) => resolve());
    });
  };
  return {
    changed() {
      if (stopped) return;
      if (inFlight) again = true; else copy();
    },
    stop() { stopped = true; again = false; },
    keep() {
      if (kept || !navigator.storage || !navigator.storage.persist) return;
      kept = true;
      navigator.storage.persist().then((granted) => {
        if (!granted) console.log('Storage: the browser may clear the saved data after a while without a visit');
      }, () => {});
    },
    busy() { return inFlight; },
    settled() { return !inFlight && !again && !failed; },
    // Resolves once no copy is on its way (stored or failed).
    idle() { return inFlight ? new Promise((resolve) => waiters.push(resolve)) : Promise.resolve(); },
    retryIfFailed() { if (failed && !inFlight && !stopped) copy(); },
  };
})();

Module.preRun = [].concat(Module.preRun || [], () => {
  ENV.STARLIFT_DATA_DIR = '/data';
  FS.mkdir('/data');
  try {
    FS.mount(IDBFS, {}, '/data');
  } catch (error) {
    console.warn('Storage: no IndexedDB; progress lasts only while the page is open: ' + error);
    return;
  }
  addRunDependency('starlift-storage');
  FS.syncfs(true, (error) => {
    if (error) console.warn('Storage: the saved data could not be read: ' + error);
    if (performance.mark) performance.mark('starlift: storage loaded');
    removeRunDependency('starlift-storage');
  });
  document.addEventListener('visibilitychange', () => {
    if (document.hidden) Module.starliftStorage.retryIfFailed();
  });
});
