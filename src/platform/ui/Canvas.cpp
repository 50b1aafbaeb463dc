#include "platform/ui/Canvas.h"

#include "platform/render/Screen.h"

namespace sl {

UiSpace Canvas::ScreenMapping(int width, int height) {
  if (width <= 0 || height <= 0) return {Vector2(0.0f), Vector2(0.0f)};
  const float w = static_cast<float>(width), h = static_cast<float>(height);
  // The larger of the two fits: the portrait reference wins in a tall window, the turned one
  // in a wide window, and both agree for a square one.
  const float scale = std::max(std::min(w / kReferenceWidth, h / kReferenceHeight),
                               std::min(w / kReferenceHeight, h / kReferenceWidth));
  const Vector2 used = ReferenceSize() * scale;
  return {(Vector2(w, h) - used) * 0.5f, Vector2(scale)};
}

Vector2 Canvas::ScreenToCanvas(Vector2 pixel, int width, int height) {
  return ScreenMapping(width, height).Unapply(pixel);
}

bool Canvas::Wide() { return Screen::width() > Screen::height(); }

namespace {
UiFrame FrameBetween(Vector2 topLeftPixel, Vector2 bottomRightPixel) {
  const UiSpace mapping = Canvas::ScreenMapping(Screen::width(), Screen::height());
  const Vector2 min = mapping.Unapply(topLeftPixel), max = mapping.Unapply(bottomRightPixel);
  return {UiSpace{min, Vector2(1.0f)}, max - min};
}
}  // namespace

UiFrame Canvas::RootFrame() {
  const ScreenInsets& insets = Screen::safeInsets();
  const Vector2 window(static_cast<float>(Screen::width()), static_cast<float>(Screen::height()));
  return FrameBetween(Vector2(insets.left, insets.top), window - Vector2(insets.right, insets.bottom));
}

UiFrame Canvas::WindowFrame() {
  return FrameBetween(Vector2(0.0f), Vector2(static_cast<float>(Screen::width()), static_cast<float>(Screen::height())));
}

}  // namespace sl
