/*
 * Sets the booster panel's stock by assignment, so 0.4 or 1 both become 1.
 */
#include "world/Booster.h"

#include "hud/BoostPanel.h"

namespace starlift {

bool Booster::Feed(sl::GameObject& panel) const {
  BoostPanel* target = panel.GetComponent<BoostPanel>();
  if (target == nullptr) return false;
  target->fillArea = 1.0f;
  return true;
}

}  // namespace starlift
