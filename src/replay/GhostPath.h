#pragma once
// Where a run's rocket flew: its position every few physics steps, to the step on which the
// run ended. It is what the ghost of the best run follows, and a replay checks its own
// rocket against it. Positions are kept to 1/16 of a world unit, each one a small step
// from where the last two predict it.
#include <cstdint>
#include <optional>
#include <vector>

#include "platform/core/ByteReader.h"
#include "platform/core/ByteWriter.h"
#include "platform/core/Math.h"

namespace starlift {

class GhostPath {
 public:
  /// Physics steps between two kept positions (0.2 s of game time).
  static constexpr int64_t kSampleSteps = 10;
  static constexpr float kUnitsPerWorldUnit = 16.0f;

  /// The position after `step` physics steps of the run, kept when `step` is a multiple
  /// of kSampleSteps (steps come in order).
  void Add(int64_t step, sl::Vector3 position);
  /// The run ended after `step` steps at `position`: the path goes no further.
  void End(int64_t step, sl::Vector3 position);

  /// Where the rocket was after `step` steps (fractions lie between two kept positions),
  /// or nothing once the run has ended there or before anything was kept.
  std::optional<sl::Vector3> At(double step) const;
  /// The position as the path keeps it (what At gives at a kept step).
  static sl::Vector3 Kept(sl::Vector3 position);
  /// Whether `step` is one the path keeps.
  static bool Keeps(int64_t step) { return step % kSampleSteps == 0; }

  bool ended() const { return ended_; }
  int64_t endStep() const { return endStep_; }
  size_t size() const { return points_.size(); }
  bool empty() const { return points_.empty(); }

  void Write(sl::ByteWriter& w) const;
  /// False (and the reader failed) when the bytes do not make a path.
  bool Read(sl::ByteReader& r);

  bool operator==(const GhostPath&) const = default;

 private:
  struct Point {
    int32_t x = 0, y = 0, z = 0;
    bool operator==(const Point&) const = default;
  };
  static Point Quantize(sl::Vector3 p);
  static sl::Vector3 Expand(Point p);

  std::vector<Point> points_;  // at steps 0, kSampleSteps, 2 kSampleSteps, ...
  bool ended_ = false;
  int64_t endStep_ = 0;
  Point endPoint_;
};

}  // namespace starlift
