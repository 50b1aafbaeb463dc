#pragma once
// Registers, by name, the public operations of the power-up HUD (the panels' buttons, the
// shield fade), so tools can call them. The rocket's power-up operations are registered with
// the rest of RocketFly's, the pick-ups' by PickUpOperations.
namespace starlift {

class PowerUpOperations {
 public:
  static void Register();
};

}  // namespace starlift
