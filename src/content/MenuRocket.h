#pragma once
// The rocket standing in the menu's scenery: it wears the look of the model the player has
// selected ("Selected"), and changes when the hangar selects another.
#include <string>

#include "platform/core/Component.h"

namespace starlift {

class MenuRocket : public sl::Component {
  SL_COMPONENT(MenuRocket)
 public:
  void Reflect(sl::FieldVisitor& v) override { SL_FIELD(shown); }
  void Update() override { Show(); }

  /// Dresses the object as the selected model ("Base" when the selection names no model)
  /// unless it already is; true when it changed.
  bool Show();

  /// Name of the model worn now.
  std::string shown;
};

}  // namespace starlift
