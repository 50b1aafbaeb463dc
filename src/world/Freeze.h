#pragma once
// The freeze pick-up: a whole freeze charge on the freeze panel. Unlike the others it keeps
// looking for a rocket it did not find at set-up.
#include "world/PanelPickUp.h"

namespace starlift {

class Freeze : public PanelPickUp {
  SL_COMPONENT(Freeze)
 public:
  /// No operations for tools: the engine drives it.
  static void RegisterOperations() {}

 protected:
  const char* PanelTag() const override { return "FreezePanel"; }
  const char* PanelField() const override { return "freezePanel"; }
  bool Feed(sl::GameObject& panel) const override;
  bool KeepsLookingForRocket() const override { return true; }
};

}  // namespace starlift
