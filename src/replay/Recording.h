#pragma once
// Everything a run needs to be flown again exactly, and what it came to: the game that
// recorded it, the run's seed, the model and its tuning, the preferences and the clock as
// the run found them, each frame's length and input, where the rocket flew, and a short
// digest of the run's state every so many frames.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/Math.h"
#include "platform/prefs/PrefEntry.h"
#include "replay/GhostPath.h"
#include "runsetup/TuningSaver.h"

namespace starlift {

/// How a run ended, as a replay compares it.
struct RunResult {
  /// Frames from the run's first to the one that left it.
  int64_t frames = 0;
  int score = 0;
  /// Highest level reached, 1 to 6 (0: the run ended before its first physics step).
  int levels = 0;
  /// The rocket when the run ended, exactly.
  sl::Vector3 position{0.0f};
  bool operator==(const RunResult& other) const;
};

struct Recording {
  /// Frames between two state digests.
  static constexpr int64_t kDigestFrames = 30;

  std::string gameVersion;
  uint64_t seed = 0;
  std::string model;
  TuningSaver tuning;
  /// The preference keys as the run found them (its joystick side, hints and the like).
  std::vector<sl::PrefEntry> prefs;
  sl::Engine::Clock clock;
  /// The input tape's bytes (InputTapeCodec): each frame's length and input.
  std::string input;
  GhostPath path;
  /// digests[i]: the state after frame (i + 1) * kDigestFrames - 1 of the run.
  std::vector<uint16_t> digests;
  RunResult result;
  /// "YYYY-MM-DD" of the daily run it was (its seed is that day's), "" for any other run.
  std::string daily;
};

}  // namespace starlift
