#pragma once
// The game's window with its OpenGL 3.3 core context, or the same context without a
// window (SDL's offscreen video driver over EGL and Mesa) for headless pictures and tests.
#include <cstdint>
#include <memory>
#include <string>

#include "platform/render/FrameFences.h"

namespace sl {

struct WindowOptions {
  int width = 540;  // portrait by default
  int height = 960;
  /// No window on screen: renders into an offscreen surface (works without a display).
  bool offscreen = false;
  std::string title = "Starlift";
  /// Wait for the display's refresh on Swap (ignored offscreen).
  bool vsync = true;
};

class Window {
 public:
  /// Opens the window and makes its GL context current. nullptr and one log line when
  /// there is no display (on screen) or no OpenGL 3.3 context can be had.
  static std::unique_ptr<Window> Create(const WindowOptions& options);
  ~Window();
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  /// Whether an on-screen window can be opened here (a desktop session is running).
  static bool DisplayAvailable();
  /// A small window with `text` and an OK button, shown until the player closes it; for a
  /// game that cannot start. False when it could not be shown.
  static bool ShowError(const std::string& title, const std::string& text);

  /// Shows the frame drawn since the last swap, once the frame before last has been drawn
  /// (FrameFences: at most two frames in flight).
  void Swap();
  /// Makes the window's GL context current on the calling thread, or lets go of it there
  /// (a window opened on one thread and drawn on from another).
  void MakeCurrent();
  void ReleaseCurrent();
  /// Switches between full screen and the window (F11).
  void ToggleFullscreen();
  bool fullscreen() const { return fullscreen_; }
  bool offscreen() const { return offscreen_; }

  /// Size in window coordinates (what mouse and touch positions use).
  int width() const;
  int height() const;
  /// Size in pixels of what is drawn (larger than width x height on high-DPI screens).
  int drawableWidth() const;
  int drawableHeight() const;
  /// SDL's id of the window, for matching window events.
  uint32_t windowId() const { return windowId_; }
  /// The GL driver's description, e.g. "4.5 (Core Profile) Mesa ... / llvmpipe".
  const std::string& glDescription() const { return glDescription_; }

 private:
  Window() = default;
  void* window_ = nullptr;   // SDL_Window
  void* context_ = nullptr;  // SDL_GLContext
  uint32_t windowId_ = 0;
  bool offscreen_ = false;
  bool fullscreen_ = false;
  std::string glDescription_;
  FrameFences fences_;
};

}  // namespace sl
