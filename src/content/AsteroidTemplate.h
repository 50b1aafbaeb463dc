#pragma once
// "Prefabs/asteroid": a rough, faceted rock one unit across with the Asteroid behaviour, a
// dynamic rigid body and one solid ball collider. The asteroid throws itself down the
// tunnel with an impulse of 301 x 98.1 to 1000 x 98.1 when it starts; the body's mass turns
// that into a fall of about 25 to 80 units a second. Against a rocket climbing 100 units a
// second a wave closes in within a few seconds of showing up, and one rock sidesteps it
// in about half a second: quick, but dodgeable.
#include <string>

namespace starlift {

class AsteroidTemplate {
 public:
  static constexpr const char* kPath = "Prefabs/asteroid";
  static constexpr float kMass = 1200.0f;
  /// Radius of the collider in the rock's own units (the rock is 1 across at its widest).
  static constexpr float kRadius = 0.45f;
  /// Below these shares of the picture's height the rock has 80, then 20 faces (320 near).
  static constexpr float kLodScreenHeight[2] = {0.06f, 0.02f};

  static void Register();
};

}  // namespace starlift
