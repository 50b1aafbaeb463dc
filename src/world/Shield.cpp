/*
 * Adds half a charge to the shield panel's stock: 0.5 becomes 1.
 */
#include "world/Shield.h"

#include "hud/ShieldPanel.h"

namespace starlift {

bool Shield::Feed(sl::GameObject& panel) const {
  ShieldPanel* target = panel.GetComponent<ShieldPanel>();
  if (target == nullptr) return false;
  target->fillArea += 0.5f;
  return true;
}

}  // namespace starlift
