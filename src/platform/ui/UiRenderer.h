#pragma once
// Draws the UI over the 3D picture: every active canvas of the scene, by sort order, and
// inside each the widgets in hierarchy order (parents under their children).
namespace sl {

class Scene;

class UiRenderer {
 public:
  /// Draws into the current framebuffer of width x height pixels. Needs a current GL
  /// context; without one it draws nothing. Adds its draw calls to the renderer's counts.
  static void Render(Scene& scene, int width, int height);
  /// Starts compiling the UI's program in a context just made (Shader::Prepare).
  static void PrepareShaders();
  /// Lets go of GPU objects and glyph atlases (before the window closes).
  static void Shutdown();
};

}  // namespace sl
