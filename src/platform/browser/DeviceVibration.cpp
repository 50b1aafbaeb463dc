// The page's vibration, where the browser offers it (phones; desktop browsers and iOS
// ignore it). A browser that refuses (no gesture yet, a setting) just stays still.
#include "platform/core/DeviceVibration.h"

#include <emscripten.h>

namespace sl {
namespace {

EM_JS(void, starlift_vibrate, (int milliseconds), {
  try {
    if (typeof navigator !== 'undefined' && typeof navigator.vibrate === 'function') navigator.vibrate(milliseconds);
  } catch (e) {
  }
});

}  // namespace

void DeviceVibration::Vibrate(int milliseconds) {
  if (milliseconds > 0) starlift_vibrate(milliseconds);
}

}  // namespace sl
