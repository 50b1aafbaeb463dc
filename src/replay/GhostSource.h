#pragma once
// Ghosts from elsewhere than the own best run: a run picked on the boards to race (flown
// beside the next run only), and the world board's first place (the "Ghost" setting's
// "World", fetched when the game starts). Kept in memory; the own best stays on disk.
#include <optional>
#include <string>

#include "replay/Recording.h"

namespace starlift {

class GhostSource {
 public:
  struct Ghost {
    Recording recording;
    /// What the label over it says (the player's name, "World #1").
    std::string caption;
  };
  /// The next run flies beside this one's ghost.
  static void Race(Recording recording, std::string caption) { race_ = Ghost{std::move(recording), std::move(caption)}; }
  static const std::optional<Ghost>& race() { return race_; }
  /// The run's ghost: the race when there is one (taken), else the world's first place
  /// when `world` and it is known, else nothing (the own best run, if any, flies).
  static std::optional<Ghost> TakeFor(bool world) {
    if (race_) {
      std::optional<Ghost> out = std::move(race_);
      race_.reset();
      return out;
    }
    if (world && world_) return world_;
    return std::nullopt;
  }
  static void SetWorld(Recording recording, std::string caption) {
    world_ = Ghost{std::move(recording), std::move(caption)};
  }
  static bool hasWorld() { return world_.has_value(); }
  static void Reset() {
    race_.reset();
    world_.reset();
  }

 private:
  static inline std::optional<Ghost> race_;
  static inline std::optional<Ghost> world_;
};

}  // namespace starlift
