#include "hud/PowerUpOperations.h"

#include "hud/BoostPanel.h"
#include "hud/FlashlightPanel.h"
#include "hud/FreezePanel.h"
#include "hud/HyperJumpPanel.h"
#include "hud/ShieldAnimation.h"
#include "hud/ShieldPanel.h"
#include "world/AddFuel.h"
#include "world/Booster.h"
#include "world/Break.h"
#include "world/Flashlight.h"
#include "world/Freeze.h"
#include "world/HyperJump.h"
#include "world/Shield.h"

namespace starlift {

void PowerUpOperations::Register() {
  ShieldPanel::RegisterOperations();
  FreezePanel::RegisterOperations();
  HyperJumpPanel::RegisterOperations();
  BoostPanel::RegisterOperations();
  FlashlightPanel::RegisterOperations();
  ShieldAnimation::RegisterOperations();
  // The pick-ups are driven by the engine alone; listed so a new operation is not missed.
  AddFuel::RegisterOperations();
  Shield::RegisterOperations();
  HyperJump::RegisterOperations();
  Booster::RegisterOperations();
  Freeze::RegisterOperations();
  Flashlight::RegisterOperations();
  Break::RegisterOperations();
}

}  // namespace starlift
