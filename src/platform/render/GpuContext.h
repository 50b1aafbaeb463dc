#pragma once
// Tracks whether an OpenGL context is current and which one, so GPU objects (textures,
// mesh buffers) made under an older context are neither used nor deleted under a newer
// one, and nothing touches GL after the window has gone.
#include <cstdint>

namespace sl {

class GpuContext {
 public:
  /// Whether a GL context made by the Window is current on this thread.
  static bool available() { return generation_ != 0; }
  /// Changes every time a context is made or destroyed; 0 while there is none.
  static uint64_t generation() { return generation_; }

  /// Called by the Window when its context becomes current / is about to be destroyed.
  static void Began();
  static void Ended();

 private:
  static inline uint64_t generation_ = 0;
  static inline uint64_t counter_ = 0;
};

}  // namespace sl
