#pragma once
// What a phone's rounded corners, notch and home bar keep of the picture: its safe-area
// insets in pixels of the drawing buffer, read by the window's frame (Renderer::Render) for
// the layouts of the next (Screen::safeInsets). The browser reads the page's CSS
// safe-area insets; the desktop's window has none.
#include "platform/render/Screen.h"

namespace sl {

class SafeArea {
 public:
  static ScreenInsets Read();
};

}  // namespace sl
