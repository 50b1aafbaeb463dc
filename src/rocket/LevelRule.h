#pragma once
// The level rule on the rocket's score: the first physics step of a run gives level 0, each
// threshold reached one more, at most one level a step, up to 5.
#include <cstdint>
#include <iterator>

namespace starlift {

struct LevelRule {
  /// Reaching kLevelScores[n] lifts level n to n + 1.
  static constexpr int kLevelScores[5] = {7, 15, 25, 35, 45};
  /// The rocket's `currentLevel` before its first physics step.
  static constexpr uint8_t kNoLevel = 255;

  /// The level after a step that starts at `current` with `score`.
  static constexpr uint8_t Next(uint8_t current, int score) {
    if (current == kNoLevel) return 0;
    if (current < std::size(kLevelScores) && score >= kLevelScores[current])
      return static_cast<uint8_t>(current + 1);
    return current;
  }
};

}  // namespace starlift
