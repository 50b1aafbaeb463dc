#pragma once
// What differs between the desktop's OpenGL 3.3 core and the browser's WebGL 2 (OpenGL ES
// 3.0): whether there is a screen, the context to ask SDL for, whether the context got is
// enough, the shader dialect, and who keeps the frames in flight in check. The game's shaders are written once, in GLSL 3.30 core.
#include <string>

namespace sl {

class GlHost {
 public:
  /// Whether an on-screen window can be opened (a desktop session; the page's canvas).
  static bool ScreenAvailable();
  /// Sets SDL's GL attributes for the context to create (call after resetting them).
  static void RequestContext();
  /// "OpenGL 3.3 core" or "WebGL 2": what Window's log lines name.
  static const char* ContextName();
  /// Whether the current context can run the game; else false and why.
  static bool ContextUsable(std::string& whyNot);
  /// The shader source in the context's dialect.
  static std::string ShaderSource(const std::string& glsl330);
  /// The window has shown a frame (the page learns of its first one).
  static void Presented();
  /// Whether the surface itself keeps the frames handed to the GPU in check (the page's
  /// animation frames), so the window need not fence them.
  static bool PacesFrames();
};

}  // namespace sl
