#pragma once
// The planet pool's templates "Prefabs/planet1" to "Prefabs/planet40". The pool never asks
// for number 37 (its 37th and 38th entries both hold planet38), so that one is not made.
//
// Each planet is a painted sphere one unit across with the Planet behaviour, a solid ball
// collider first (its world box gives the removal height) and a child whose trigger slab
// (PassingZone) spans the tunnel at the planet's height, so the rocket scores wherever it
// flies past and enters the slab before it can touch the planet. Some planets carry a ring
// or a glowing atmosphere; neither collides.
#include <string>

#include "platform/core/Math.h"
#include "platform/render/MeshFactory.h"

namespace starlift {

class PlanetTemplates {
 public:
  static constexpr int kCount = 40;
  /// The number the pool skips.
  static constexpr int kSkipped = 37;
  /// Below these shares of the picture's height a planet, its ring and its atmosphere are
  /// drawn coarser: a quarter, then a sixteenth of the triangles.
  static constexpr float kLodScreenHeight[2] = {0.12f, 0.04f};

  /// How planet `number` looks; the same number always gives the same planet.
  struct Look {
    sl::SurfacePaint paint;
    bool icyPoles = false;
    bool ring = false;
    sl::Color32 ringColor{};
    /// Ring tilt, degrees about X and Z.
    sl::Vector2 ringTilt{0.0f};
    bool atmosphere = false;
    sl::Color32 glowColor{};
  };

  static std::string Path(int number);
  static Look LookOf(int number);
  /// Builds and registers every planet template.
  static void Register();
};

}  // namespace starlift
