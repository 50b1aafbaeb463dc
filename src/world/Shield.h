#pragma once
// The shield pick-up: half a shield charge (two make one) on the shield panel.
#include "world/PanelPickUp.h"

namespace starlift {

class Shield : public PanelPickUp {
  SL_COMPONENT(Shield)
 public:
  /// No operations for tools: the engine drives it.
  static void RegisterOperations() {}

 protected:
  const char* PanelTag() const override { return "ShieldPanel"; }
  const char* PanelField() const override { return "shieldPanel"; }
  bool Feed(sl::GameObject& panel) const override;
};

}  // namespace starlift
