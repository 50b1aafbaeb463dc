#pragma once
// The one shared random source of the game. Unseeded in play; seeded for reproducible runs.
#include <cstdint>

namespace sl {

class Random {
 public:
  /// Uniform whole number in [a, b); returns a when b <= a.
  static int Range(int a, int b);
  /// Uniform real number in the closed interval between a and b, whichever is larger.
  static float Range(float a, float b);
  /// Uniform real number in [0, 1].
  static float Value();
  static void Seed(uint64_t seed);
  /// Seeds from the clock and the OS entropy source.
  static void SeedRandomly();
};

}  // namespace sl
