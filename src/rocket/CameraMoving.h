#pragma once
// Keeps the scene's camera a fixed offset below and behind the rocket. Once a black hole
// has caught the rocket the camera stops following and sinks on every frame instead. A
// crash can shake it briefly on top of either.
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"

namespace starlift {

class CameraMoving : public sl::Component {
  SL_COMPONENT(CameraMoving)
 public:
  /// How far the camera sinks per frame after a black-hole capture.
  static constexpr float kSinkPerFrame = 0.7f;
  static constexpr sl::Vector3 kOffset{0.0f, -15.0f, -2.5f};

  void Reflect(sl::FieldVisitor& v) override;
  /// No operations for tools: the engine drives it.
  static void RegisterOperations() {}
  void Start() override;
  void Update() override;
  /// Shakes the view across the picture by up to `amplitude` world units, dying away over
  /// `seconds` of game time (a crash). A new shake replaces one in progress.
  void Shake(float seconds, float amplitude);

  /// Set by the run controller right after it has created the rocket.
  sl::Ref<sl::GameObject> rocket;
  /// Set by a black hole that has caught the rocket; stays for the rest of the run.
  bool isBlackHoleAttraction = false;
  sl::Vector3 offset{0.0f};

 private:
  float shakeLeft = 0.0f;
  float shakeLength = 0.0f;
  float shakeAmplitude = 0.0f;
  /// The shake's part of the position, taken off again before the next frame's rule.
  sl::Vector3 shakeOffset{0.0f};
};

}  // namespace starlift
