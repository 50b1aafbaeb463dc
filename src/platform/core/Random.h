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
  /// A seed for a new stretch of play (a run), drawn from this source: after Seed(N) the
  /// seeds drawn come in the same order every time.
  static uint64_t NextSeed();
  /// Draws since the last Seed: two runs from one seed that drew as often are in step.
  static uint64_t draws();
};

}  // namespace sl
