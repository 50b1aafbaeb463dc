#pragma once
// The pick-up templates: "Prefabs/Fuel" (a red canister), "Prefabs/Shield" (a cyan badge),
// "Prefabs/HyperJump" (a violet arrow in a ring), "Prefabs/Booster" (amber chevrons),
// "Prefabs/Freeze" (an ice crystal) and "Prefabs/Flashlight" (a battery).
//
// Each is built upright in its own units (Y up, its face toward -Z) and at world size: the
// generators lay it with (-90, 0, 0), which turns its up toward the top of the picture and
// its face toward the camera below, and its mesh width is its clearance from the corridor's
// walls. Each carries its component and one trigger box, a good deal larger than the model,
// so that a rocket steering toward it takes it; the box's height is also how far the rocket
// climbs past it before it removes itself. The materials glow a little, so the pick-ups show
// from far up the tunnel and in level six's nights.
#include <string>

#include "platform/core/Math.h"
#include "platform/render/MeshData.h"

namespace starlift {

class PickupTemplates {
 public:
  static constexpr const char* kFuelPath = "Prefabs/Fuel";
  static constexpr const char* kShieldPath = "Prefabs/Shield";
  static constexpr const char* kHyperJumpPath = "Prefabs/HyperJump";
  static constexpr const char* kBoosterPath = "Prefabs/Booster";
  static constexpr const char* kFreezePath = "Prefabs/Freeze";
  static constexpr const char* kFlashlightPath = "Prefabs/Flashlight";
  /// Edge of every pick-up's trigger cube, world units.
  static constexpr float kTriggerSize = 22.0f;

  /// Builds and registers all six.
  static void Register();

  // The models, in world units.
  static sl::MeshData Canister();
  static sl::MeshData Badge();
  static sl::MeshData Arrow();
  static sl::MeshData Chevrons();
  static sl::MeshData Crystal();
  static sl::MeshData Battery();
};

}  // namespace starlift
