/*
 * Gathers the name registrations of five panels and the shield animation into one call; a further
 * power-up's RegisterOperations has to be added to this list.
 */
#include "hud/PowerUpOperations.h"

#include "hud/BoostPanel.h"
#include "hud/FlashlightPanel.h"
#include "hud/FreezePanel.h"
#include "hud/HyperJumpPanel.h"
#include "hud/ShieldPanel.h"
#include "rocket/ShieldAnimation.h"

namespace starlift {

void PowerUpOperations::Register() {
  ShieldPanel::RegisterOperations();
  FreezePanel::RegisterOperations();
  HyperJumpPanel::RegisterOperations();
  BoostPanel::RegisterOperations();
  FlashlightPanel::RegisterOperations();
  ShieldAnimation::RegisterOperations();
}

}  // namespace starlift
