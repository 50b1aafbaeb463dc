#pragma once
// The hyper-jump pick-up: a quarter of a jump charge (four make one) on the hyper-jump panel.
#include "world/PanelPickUp.h"

namespace starlift {

class HyperJump : public PanelPickUp {
  SL_COMPONENT(HyperJump)
 public:
  /// No operations for tools: the engine drives it.
  static void RegisterOperations() {}

 protected:
  const char* PanelTag() const override { return "HyperJumpPanel"; }
  const char* PanelField() const override { return "hyperJumpPanel"; }
  bool Feed(sl::GameObject& panel) const override;
};

}  // namespace starlift
