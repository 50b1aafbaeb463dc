/*
 * Adds a quarter charge to the hyper-jump panel's stock: 0.5 becomes 0.75.
 */
#include "world/HyperJump.h"

#include "hud/HyperJumpPanel.h"

namespace starlift {

bool HyperJump::Feed(sl::GameObject& panel) const {
  HyperJumpPanel* target = panel.GetComponent<HyperJumpPanel>();
  if (target == nullptr) return false;
  target->fillArea += 0.25f;
  return true;
}

}  // namespace starlift
