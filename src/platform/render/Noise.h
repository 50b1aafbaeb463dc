#pragma once
// Seeded, repeatable value noise for painting and roughening procedural meshes (never the
// shared game random source: the same seed must give the same planet).
#include <cstdint>

#include "platform/core/Math.h"

namespace sl {

class Noise {
 public:
  /// A well-mixed 32-bit hash of a value and a seed.
  static uint32_t Hash(uint32_t value, uint32_t seed);
  /// Uniform in [0, 1) from a hash of (index, seed).
  static float Random01(uint32_t index, uint32_t seed);
  /// Smooth 3D value noise in [0, 1].
  static float Value(const Vector3& p, uint32_t seed);
  /// Sum of `octaves` layers of value noise, each twice as fine and half as strong; [0, 1].
  static float Fractal(const Vector3& p, uint32_t seed, int octaves = 4);
};

}  // namespace sl
