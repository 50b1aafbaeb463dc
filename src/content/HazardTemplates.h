#pragma once
// "Prefabs/BlackHole" and "Prefabs/Nebula".
//
// The black hole: a black core inside a glowing, slightly tilted accretion disk and a faint
// halo that shows the reach of its pull. Its kinematic body is not pushed by what falls in;
// the body's mass sets the pull: a captured rocket crawling up at 5 units a second from the
// edge of the zone is dragged into the core within about two seconds, and asteroids falling
// through the zone are whipped into it. The solid core comes first (its box gives the
// removal height), the capture zone is a larger trigger on the same body. The disk, the
// first mesh, gives the placement clearance: the whole disk stays inside the corridor.
//
// The nebula: a loose cluster of soft, glowing puffs that tumbles slowly and brakes the
// rocket flying into it (Break). The first collider, switched off, only measures its small
// heart, so the cloud stays until the rocket is near its middle; the wide cloud trigger
// rides on the same kinematic body, so the brake on the root hears the rocket entering it.

namespace starlift {

class HazardTemplates {
 public:
  static constexpr const char* kBlackHolePath = "Prefabs/BlackHole";
  static constexpr const char* kNebulaPath = "Prefabs/Nebula";

  /// Black hole, in world units (the template is not scaled).
  static constexpr float kBlackHoleMass = 7400.0f;
  static constexpr float kCoreRadius = 8.0f;
  static constexpr float kCaptureRadius = 45.0f;
  static constexpr float kDiskInnerRadius = 10.0f;
  static constexpr float kDiskOuterRadius = 40.0f;
  /// Tilt of the disk about X, so it reads as a disk from below, not as rings.
  static constexpr float kDiskTilt = 24.0f;

  /// Nebula, in the nebula's own units: the brake scales it 5 to 9 times when it starts.
  static constexpr float kHeartRadius = 0.5f;
  static constexpr float kCloudRadius = 8.0f;

  /// Builds and registers both templates.
  static void Register();

 private:
  static void RegisterBlackHole();
  static void RegisterNebula();
};

}  // namespace starlift
