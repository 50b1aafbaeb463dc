#pragma once
// The screen stays on while a run goes on (ScreenAwake): a player steering with a held stick
// touches nothing new for a long time. It may dim again while the run is paused, once it is
// over and when the game scene is left.
#include "platform/core/Component.h"

namespace starlift {

class RunKeepsAwake : public sl::Component {
  SL_COMPONENT(RunKeepsAwake)
 public:
  void Reflect(sl::FieldVisitor& v) override;
  /// Registers the operations tools may call by name (none).
  static void RegisterOperations() {}
  void Update() override;
  void OnDestroy() override;

 private:
  bool held_ = false;
};

}  // namespace starlift
