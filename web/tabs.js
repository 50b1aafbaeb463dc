// One tab plays at a time. Each tab copies the whole data folder to IndexedDB as it
// changes, so two tabs on the site would overwrite each other's purchases. The tab that
// plays holds a Web Lock; another tab waits before it loads anything and says "Starlift is
// open in another tab", with "Play here": the tab playing is asked to save and let go (it
// then says the same), and the new tab loads the saved data and plays. A tab that does not
// answer (frozen in the background) has its lock taken after a few seconds.
//   window.starlift.tabs.play()  resolves once this tab may load the game
(() => {
  const LOCK = 'starlift-play';
  const HANDOVER_WAIT_MS = 3000;
  const channel = 'BroadcastChannel' in window ? new BroadcastChannel('starlift-tabs') : null;
  let letGo = null;  // ends this tab's hold on the lock
  let playing = false;

  const panel = () => document.getElementById('elsewhere');
  const showElsewhere = (onPlayHere) => {
    const box = panel();
    box.hidden = false;
    const button = box.querySelector('button');
    button.onclick = () => {
      button.disabled = true;
      onPlayHere();
    };
    button.disabled = false;
  };

  // The lock, held until letGo(): resolves true once held, false when another tab holds
  // it and `ifAvailable` was asked.
  const hold = (options) => new Promise((held) => {
    navigator.locks.request(LOCK, options, (lock) => {
      if (!lock) {
        held(false);
        return null;
      }
      held(true);
      return new Promise((release) => { letGo = release; });
    }).catch(() => lost());  // taken by a tab that did not wait
  });

  // This tab stops saving and says another tab plays; "Play here" reloads it, which asks
  // for the lock again and loads what the other tab saved.
  const lost = () => {
    if (!playing) return;
    playing = false;
    const storage = window.Module && Module.starliftStorage;
    if (storage) storage.stop();
    showElsewhere(() => location.reload());
  };

  const yieldToAnotherTab = () => {
    const storage = window.Module && Module.starliftStorage;
    const saved = storage ? storage.idle() : Promise.resolve();
    saved.then(() => {
      lost();
      if (letGo) letGo();
      letGo = null;
    });
  };
  if (channel) channel.onmessage = (event) => { if (event.data === 'yield' && playing) yieldToAnotherTab(); };

  const play = () => {
    if (!navigator.locks) return Promise.resolve();  // an older browser plays as before
    return hold({ifAvailable: true}).then((held) => {
      if (held) return;
      return new Promise((ready) => showElsewhere(() => {
        if (channel) channel.postMessage('yield');
        let done = false;
        const granted = () => {
          if (done) return;
          done = true;
          panel().hidden = true;
          ready();
        };
        hold({}).then(granted);
        setTimeout(() => { if (!done) hold({steal: true}).then(granted); }, HANDOVER_WAIT_MS);
      }));
    }).then(() => { playing = true; });
  };

  window.starlift = window.starlift || {};
  window.starlift.tabs = {play};
})();
