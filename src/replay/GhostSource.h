#pragma once
// Ghosts from elsewhere than the own best run: a run picked on the boards to race (flown
// beside the next run only), and the world board's first place (the "Ghost" setting's
// "World", fetched when the game starts). Kept in memory; the own best stays on disk.
#include <optional>

#include "replay/Recording.h"

namespace starlift {

class GhostSource {
 public:
  /// The next run flies beside this one's ghost.
  static void Race(Recording recording) { race_ = std::move(recording); }
  static const std::optional<Recording>& race() { return race_; }
  /// The run's ghost: the race when there is one (taken), else the world's first place
  /// when `world` and it is known, else nothing (the own best run, if any, flies).
  static std::optional<Recording> TakeFor(bool world) {
    if (race_) {
      std::optional<Recording> out = std::move(race_);
      race_.reset();
      return out;
    }
    if (world && world_) return world_;
    return std::nullopt;
  }
  static void SetWorld(Recording recording) { world_ = std::move(recording); }
  static bool hasWorld() { return world_.has_value(); }
  static void Reset() {
    race_.reset();
    world_.reset();
  }

 private:
  static inline std::optional<Recording> race_;
  static inline std::optional<Recording> world_;
};

}  // namespace starlift
