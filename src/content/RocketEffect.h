#pragma once
// What the rocket's presentation effects share: a component on the rocket that plays on one
// of its events and poses itself by its age in game seconds since it last played, for a
// fixed time or, with no lifetime, for the rest of the run.
#include "platform/core/Component.h"
#include "platform/core/Event.h"

namespace starlift {

class RocketFly;

class RocketEffect : public sl::Component {
 public:
  /// Follows the rocket's event (Trigger).
  void Start() override;
  void Update() override;
  /// Starts the effect now (playing again starts it over).
  virtual void Play() = 0;

 protected:
  /// The rocket's event the effect plays on.
  virtual sl::Event<>& Trigger(RocketFly& fly) const = 0;
  /// Shows the effect `t` game seconds after it began.
  virtual void Pose(float t) = 0;
  /// Game seconds the effect lasts; 0: it never ends.
  virtual float Lifetime() const { return 0.0f; }
  /// Called once the lifetime is over.
  virtual void End() {}

  /// Game seconds since the effect began; below 0 while it does not play.
  float age = -1.0f;
};

}  // namespace starlift
