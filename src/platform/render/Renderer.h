#pragma once
// Draws a scene from its camera: the sky as the background, then opaque objects (one
// instanced call per mesh and material), then transparent ones back to front and additive
// ones. The UI draws over the result afterwards in the same frame.
#include <cstdint>
#include <vector>

#include "platform/render/RenderStats.h"

namespace sl {

class Scene;
class Camera;
class GameObject;

class Renderer {
 public:
  /// Draws the scene from Camera::Main into the current framebuffer at (0, 0, width, height).
  /// With no camera the picture is cleared to black. Needs a current GL context (a Window);
  /// without one it logs once and draws nothing.
  /// Leaves for the UI: depth test and face culling off, alpha blending on, no program,
  /// no vertex array, viewport (0, 0, width, height).
  static void Render(Scene& scene, int width, int height);
  /// The same from a given camera.
  static void Render(Scene& scene, const Camera& camera, int width, int height);
  /// Starts compiling the renderer's programs in a context just made (Shader::Prepare),
  /// so its first picture need not wait for them all.
  static void PrepareShaders();

  /// Draws the scene from the camera on `cameraObject` into an offscreen picture and
  /// returns its width x height RGBA pixels, top row first (store pictures of the rocket
  /// models). Where nothing is drawn the pixels take the camera's background colour with its
  /// alpha. Empty (and one log line) without a GL context, a camera, or a valid size.
  static std::vector<uint8_t> RenderToImage(Scene& scene, GameObject& cameraObject, int width,
                                            int height);

  /// Counters of the last frame: reset by Render, added to by UI drawing.
  static const RenderStats& stats() { return stats_; }
  /// Counts draw calls made outside the renderer (the UI), so a frame's total shows.
  static void CountDraw(int drawCalls, int triangles);
  /// Back to zero (a frame that draws nothing, e.g. headless).
  static void ResetStats() { stats_ = {}; }
  /// Pictures drawn for the screen so far (Render from Camera::Main): work that may wait
  /// until the player has seen a frame watches it.
  static int64_t screenPictures() { return screenPictures_; }

 private:
  static inline RenderStats stats_;
  static inline int64_t screenPictures_ = 0;
};

}  // namespace sl
