// The page keeps the CSS safe-area insets (env(safe-area-inset-*), with viewport-fit=cover)
// in device pixels in Module.starliftSafeArea, left, top, right, bottom, brought up to date
// whenever the page is resized or turned (page.js), and hands a change over at once, so the
// layouts of the next frame (or the next request of a tool) already follow it.
#include "platform/render/SafeArea.h"

#include <emscripten.h>

namespace sl {
namespace {

EM_JS(double, starlift_safe_inset, (int side), {
  const insets = Module.starliftSafeArea;
  const value = insets ? Number(insets[side]) : 0;
  return Number.isFinite(value) && value > 0 ? value : 0;
});

}  // namespace

extern "C" EMSCRIPTEN_KEEPALIVE void starlift_safe_area_changed(double left, double top, double right,
                                                                double bottom) {
  Screen::SetSafeInsets({static_cast<float>(left), static_cast<float>(top), static_cast<float>(right),
                         static_cast<float>(bottom)});
}

ScreenInsets SafeArea::Read() {
  return {static_cast<float>(starlift_safe_inset(0)), static_cast<float>(starlift_safe_inset(1)),
          static_cast<float>(starlift_safe_inset(2)), static_cast<float>(starlift_safe_inset(3))};
}

}  // namespace sl
