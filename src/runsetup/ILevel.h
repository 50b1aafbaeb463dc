#pragma once
// A level generator: a plain object, not part of the scene, that keeps the corridor ahead
// of the rocket filled. Its timed routines run on the run controller and keep it alive
// until they end; the controller holds the only other reference, and drops it when the
// next level begins.
#include "platform/core/GameObject.h"
#include "platform/core/Object.h"
#include "platform/core/Reflect.h"

namespace starlift {

class GameController;

class ILevel {
 public:
  virtual ~ILevel() = default;
  /// Starts the level: takes its templates from the registry and starts its routines on
  /// `gameController`. `rocket` may be empty.
  virtual void Create(GameController& gameController, sl::Ref<sl::GameObject> rocket) = 0;
  /// Retires the level: drops the controller and raises the stop flag. Its routines end
  /// at their own next look at the flag; what it placed stays in the world.
  virtual void Destroy() = 0;
  /// The generator's fields by name, for tools.
  virtual void Reflect(sl::FieldVisitor& /*v*/) {}
};

}  // namespace starlift
