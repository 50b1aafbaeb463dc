#pragma once
// Spins the UFO model about its own Z axis by a fixed angle on every frame, so the spin
// follows the frame rate and goes on while the game is paused.
#include "platform/core/Component.h"

namespace starlift {

class UFORotate : public sl::Component {
  SL_COMPONENT(UFORotate)
 public:
  static constexpr float kDegreesPerFrame = 2.0f;

  void Update() override;
  /// No operations for tools: the engine drives it.
  static void RegisterOperations() {}
};

}  // namespace starlift
