#include "world/PickUpOperations.h"

#include "world/AddFuel.h"
#include "world/Booster.h"
#include "world/Break.h"
#include "world/Flashlight.h"
#include "world/Freeze.h"
#include "world/HyperJump.h"
#include "world/Shield.h"

namespace starlift {

void PickUpOperations::Register() {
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
