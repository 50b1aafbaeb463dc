#pragma once
// Sits on the rocket and notes what ended its run, for the game-over screen: the hazard
// that calls GameOver blames itself first (Blame); a run that ends with no hazard to blame
// and an empty tank ran out of fuel. Once the run is over the cause is stored (RunEnd).
// Presentation only: it changes nothing of the flight.
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "profile/RunEnd.h"

namespace sl {
class GameObject;
}

namespace starlift {

class RocketFly;

class RunEndWitness : public sl::Component {
  SL_COMPONENT(RunEndWitness)
 public:
  void Reflect(sl::FieldVisitor& v) override;
  /// No operations for tools: the hazards and the engine drive it.
  static void RegisterOperations() {}

  void Update() override;

  /// A hazard is about to end the run: the first one blamed before the run is over is
  /// the cause (later ones hit a wreck).
  void Blame(RunEnd::Cause cause);
  /// Blames `cause` on the witness of `rocket`, if it has one.
  static void Blame(sl::GameObject* rocket, RunEnd::Cause cause);

  /// What ended the run so far (Unknown while it goes on).
  RunEnd::Cause cause() const { return stored ? decided : RunEnd::Cause::Unknown; }

 private:
  RocketFly* Flight();

  RunEnd::Cause blamed = RunEnd::Cause::Unknown;
  RunEnd::Cause decided = RunEnd::Cause::Unknown;
  bool stored = false;
  /// The stored spelling of the cause once the run is over (for tools).
  std::string endCause;
  sl::Ref<RocketFly> flight;
};

}  // namespace starlift
