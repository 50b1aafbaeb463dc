#pragma once
// Registers, by name, the public operations of the power-up HUD (the panels' buttons, the
// shield fade) and of the pick-ups, so tools can call them. The rocket's power-up
// operations are registered with the rest of RocketFly's.
namespace starlift {

class PowerUpOperations {
 public:
  static void Register();
};

}  // namespace starlift
