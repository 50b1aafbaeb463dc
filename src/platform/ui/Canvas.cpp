/*
 * Fits the reference canvas into a window with one scale and centred margins, and inverts that
 * mapping for pointer positions.
 */
#include "platform/ui/Canvas.h"

namespace sl {

UiSpace Canvas::ScreenMapping(int width, int height) {
  if (width <= 0 || height <= 0) return {Vector2(0.0f), Vector2(0.0f)};
  const float w = static_cast<float>(width), h = static_cast<float>(height);
  // For 1920 x 1080 the height limits: scale 0.5625, used width 607.5, side margins 656.25.
  const float scale = std::min(w / kReferenceWidth, h / kReferenceHeight);
  const Vector2 used = ReferenceSize() * scale;
  return {(Vector2(w, h) - used) * 0.5f, Vector2(scale)};
}

Vector2 Canvas::ScreenToCanvas(Vector2 pixel, int width, int height) {
  return ScreenMapping(width, height).Unapply(pixel);
}

}  // namespace sl
