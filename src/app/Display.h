#pragma once
// Where a loop draws: the window (or the offscreen surface) with its GL context. A frame is
// the 3D scene, then the UI over it, then the swap.
#include <memory>
#include <string>

#include "platform/render/Window.h"

namespace sl::app {

class Display {
 public:
  /// nullptr (and one log line from the window) when no window or GL context can be had.
  static std::unique_ptr<Display> Open(const WindowOptions& options);
  /// Lets go of the UI's GPU objects while the GL context is still there.
  ~Display();
  Display(const Display&) = delete;
  Display& operator=(const Display&) = delete;

  /// Draws the active scene at the drawable size: the 3D picture, then the UI over it.
  void Draw();
  /// Writes what Draw drew as a PNG; call before Present. False and one log line on failure.
  bool SaveScreenshot(const std::string& path) const;
  /// Shows the frame (waits for vsync on screen).
  void Present();
  /// Draw calls of the last drawn frame.
  int drawCalls() const;
  Window& window() { return *window_; }

 private:
  explicit Display(std::unique_ptr<Window> window) : window_(std::move(window)) {}
  std::unique_ptr<Window> window_;
};

}  // namespace sl::app
