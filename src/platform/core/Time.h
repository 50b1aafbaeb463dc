#pragma once
// Game time. Advanced by the engine's frame loop; scaled by timeScale.
#include <cstdint>

namespace sl {

struct Time {
  /// Game seconds since the program started (scaled).
  static inline double time = 0.0;
  /// Scaled duration of the current frame; inside FixedUpdate it is fixedDeltaTime.
  static inline float deltaTime = 0.0f;
  /// Unscaled duration of the current frame.
  static inline float unscaledDeltaTime = 0.0f;
  /// Game seconds per physics step (50 Hz).
  static inline float fixedDeltaTime = 0.02f;
  /// 0 pauses game time, waits and physics; frames still run.
  static inline float timeScale = 1.0f;
  /// Frames run so far.
  static inline int64_t frameCount = 0;
  /// Physics steps run so far.
  static inline int64_t fixedStepCount = 0;
  /// Unscaled seconds since the program started.
  static inline double realtimeSinceStartup = 0.0;
};

}  // namespace sl
