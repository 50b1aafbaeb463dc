/*
 * Adds a whole charge to the freeze panel's stock: 0.5 becomes 1.5.
 */
#include "world/Freeze.h"

#include "hud/FreezePanel.h"

namespace starlift {

bool Freeze::Feed(sl::GameObject& panel) const {
  FreezePanel* target = panel.GetComponent<FreezePanel>();
  if (target == nullptr) return false;
  target->fillArea += 1.0f;
  return true;
}

}  // namespace starlift
