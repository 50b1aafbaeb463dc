#pragma once
// The booster pick-up: sets the booster panel's stock to one charge (never more), which
// the panel fires at once; taken during a boost, it starts the boost's time again.
#include "world/PanelPickUp.h"

namespace starlift {

class Booster : public PanelPickUp {
  SL_COMPONENT(Booster)
 public:
  /// No operations for tools: the engine drives it.
  static void RegisterOperations() {}

 protected:
  const char* PanelTag() const override { return "BoostPanel"; }
  const char* PanelField() const override { return "boostPanel"; }
  bool Feed(sl::GameObject& panel) const override;
};

}  // namespace starlift
