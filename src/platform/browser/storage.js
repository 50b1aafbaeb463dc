// Linked in front of the game (--pre-js). The data folder lives in IndexedDB: before main
// runs it is mounted at /data and loaded; every change the game reports (StorageSync) is
// copied back at once, one copy at a time. Failures go to the game's log (a failed copy is
// tried again with the next change, and when the page is hidden).
Module.starliftStorage = (() => {
  let inFlight = false;  // a copy is on its way
  let again = false;     // a change arrived during it
  let failed = false;    // the last copy did not make it
  let waiters = [];
  const report = (stored, reason) =>
    Module.ccall('starlift_storage_report', null, ['number', 'string'], [stored ? 1 : 0, reason]);
  const copy = () => {
    inFlight = true;
    again = false;
    FS.syncfs(false, (error) => {
      inFlight = false;
      failed = !!error;
      report(!error, error ? String(error.message || error.name || error) : '');
      if (again) return copy();
      const done = waiters;
      waiters = [];
      done.forEach((resolve) => resolve());
    });
  };
  return {
    changed() { if (inFlight) again = true; else copy(); },
    busy() { return inFlight; },
    settled() { return !inFlight && !again && !failed; },
    // Resolves once no copy is on its way (stored or failed).
    idle() { return inFlight ? new Promise((resolve) => waiters.push(resolve)) : Promise.resolve(); },
    retryIfFailed() { if (failed && !inFlight) copy(); },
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
    removeRunDependency('starlift-storage');
  });
  document.addEventListener('visibilitychange', () => {
    if (document.hidden) Module.starliftStorage.retryIfFailed();
  });
});
