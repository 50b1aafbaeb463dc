// The Screen Wake Lock API, where the browser offers it. The lock goes when the page is
// hidden, so it is asked for again when the page shows while a run still wants it. A
// browser that refuses (no API, no secure page, a battery saver) just lets the screen dim.
#include "platform/core/ScreenAwake.h"

#include <emscripten.h>

namespace sl {
namespace {

EM_JS(void, starlift_screen_awake, (int awake), {
  const state = Module.starliftAwake || (Module.starliftAwake = {wanted: false, lock: null});
  state.wanted = !!awake;
  const request = () => {
    if (!state.wanted || state.lock || typeof navigator === 'undefined' || !navigator.wakeLock) return;
    if (document.visibilityState !== 'visible') return;
    navigator.wakeLock.request('screen').then((lock) => {
      state.lock = lock;
      lock.addEventListener('release', () => { state.lock = null; });
      if (!state.wanted) lock.release().catch(() => {});
    }).catch(() => {});
  };
  if (!state.listening) {
    state.listening = true;
    document.addEventListener('visibilitychange', request);
  }
  if (state.wanted) {
    request();
  } else if (state.lock) {
    state.lock.release().catch(() => {});
    state.lock = null;
  }
});

}  // namespace

void ScreenAwake::Hold(bool awake) { starlift_screen_awake(awake ? 1 : 0); }

}  // namespace sl
