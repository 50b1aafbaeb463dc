#pragma once
// The screen stays on while the game scene runs (ScreenAwake), and may dim again once the run
// is left. A player steering with a held stick touches nothing new for a long time.
#include "platform/core/Component.h"

namespace starlift {

class RunKeepsAwake : public sl::Component {
  SL_COMPONENT(RunKeepsAwake)
 public:
  void Reflect(sl::FieldVisitor& v) override;
  /// Registers the operations tools may call by name (none).
  static void RegisterOperations() {}
  void Start() override;
  void OnDestroy() override;
};

}  // namespace starlift
