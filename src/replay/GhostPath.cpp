#include "replay/GhostPath.h"

#include <algorithm>
#include <iterator>
#include <cmath>

#include "platform/input/InputTapeCodec.h"

namespace starlift {

namespace {
constexpr double kLimit = 1 << 30;  // kept positions stay well inside 32 bits
// A run keeps a position every kSampleSteps physics steps, and a frame runs at most 8 of
// them: a path longer than the longest tape's frames allow is not a run's.
constexpr uint64_t kMaxPoints = sl::InputTapeCodec::kMaxFrames * 8 / GhostPath::kSampleSteps + 1;
// A position's byte: 0 to 26 the three small distances; kWide: three numbers follow.
constexpr uint8_t kWide = 27;
}  // namespace

GhostPath::Point GhostPath::Quantize(sl::Vector3 p) {
  auto q = [](float v) {
    // Infinity and NaN become 0, since llround has no usable result for them. Finite values are
    // clamped before the rounding so that the cast to 32 bits fits. Example: 1.03 * 16 = 16.48 is
    // kept as 16, which Expand gives back as 1.0.
    const double scaled = static_cast<double>(v) * kUnitsPerWorldUnit;
    if (!std::isfinite(scaled)) return 0;
    return static_cast<int32_t>(std::llround(std::clamp(scaled, -kLimit, kLimit)));
  };
  return Point{q(p.x), q(p.y), q(p.z)};
}

sl::Vector3 GhostPath::Expand(Point p) {
  return sl::Vector3(static_cast<float>(p.x), static_cast<float>(p.y), static_cast<float>(p.z)) /
         kUnitsPerWorldUnit;
}

sl::Vector3 GhostPath::Kept(sl::Vector3 position) { return Expand(Quantize(position)); }

void GhostPath::Add(int64_t step, sl::Vector3 position) {
  // The index is the only record of a point's step, so just the next sample in line is taken: with
  // 3 points kept, that is step 30. Repeats are dropped, and after a gap so is everything later.
  if (ended_ || !Keeps(step) || step / kSampleSteps != static_cast<int64_t>(points_.size())) return;
  points_.push_back(Quantize(position));
}

void GhostPath::End(int64_t step, sl::Vector3 position) {
  if (ended_) return;
  ended_ = true;
  endStep_ = std::max<int64_t>(step, 0);
  endPoint_ = Quantize(position);
  // Kept positions past the end (none in play) would make the ghost fly on.
  const auto keep = static_cast<size_t>(endStep_ / kSampleSteps + 1);
  if (points_.size() > keep) points_.resize(keep);
}

std::optional<sl::Vector3> GhostPath::At(double step) const {
  // Written as a negated comparison so that NaN is turned away too.
  if (points_.empty() || !(step >= 0.0)) return std::nullopt;
  if (ended_ && step > static_cast<double>(endStep_)) return std::nullopt;
  const double at = step / kSampleSteps;
  const auto i = static_cast<size_t>(at);
  // Between the last kept position and the end point, or past the last one kept so far.
  if (i + 1 >= points_.size()) {
    // A path still growing holds its last point for up to one sample, then gives nothing.
    if (!ended_) return i < points_.size() ? std::optional(Expand(points_[i])) : std::nullopt;
    const double from = static_cast<double>((points_.size() - 1) * kSampleSteps);
    const double span = static_cast<double>(endStep_) - from;
    const sl::Vector3 a = Expand(points_.back()), b = Expand(endPoint_);
    // The end fell on a kept step, so there is no stretch to divide by.
    if (span <= 0.0) return b;
    // With the last point at step 20 and the end at 25, step 22 lies (22 - 20) / 5 = 0.4 of the
    // way.
    return a + (b - a) * static_cast<float>(std::clamp((step - from) / span, 0.0, 1.0));
  }
  const sl::Vector3 a = Expand(points_[i]), b = Expand(points_[i + 1]);
  return a + (b - a) * static_cast<float>(at - static_cast<double>(i));
}

void GhostPath::Write(sl::ByteWriter& w) const {
  w.Varint(points_.size());
  // Each position as its distance from where the last two put it. Steady flight leaves
  // distances of -1, 0 or 1 (the rounding to 1/16), three of which share one byte.
  Point last{}, before{};
  for (size_t i = 0; i < points_.size(); ++i) {
    const Point& p = points_[i];
    // The first point is measured from zero and the second from the first. After 100 and 105 the
    // guess is 2 * 105 - 100 = 110, so 111 leaves 1. It is worked out in 64 bits because doubling
    // a kept position can overflow 32.
    auto predict = [&](int32_t a, int32_t b) { return i >= 2 ? 2 * int64_t{a} - b : int64_t{a}; };
    const int64_t d[3] = {p.x - predict(last.x, before.x), p.y - predict(last.y, before.y),
                          p.z - predict(last.z, before.z)};
    if (std::all_of(std::begin(d), std::end(d), [](int64_t v) { return v >= -1 && v <= 1; })) {
      // Three base-3 digits, x lowest: distances 1, 0, -1 give 2 + 3 * 1 + 9 * 0 = 5.
      w.Byte(static_cast<uint8_t>((d[0] + 1) + 3 * (d[1] + 1) + 9 * (d[2] + 1)));
    } else {
      w.Byte(kWide);
      for (int64_t v : d) w.Signed(v);
    }
    before = last;
    last = p;
  }
  w.Byte(ended_ ? 1 : 0);
  if (ended_) {
    w.Varint(static_cast<uint64_t>(endStep_));
    w.Signed(endPoint_.x);
    w.Signed(endPoint_.y);
    w.Signed(endPoint_.z);
  }
}

bool GhostPath::Read(sl::ByteReader& r) {
  *this = GhostPath{};
  const uint64_t count = r.Varint(kMaxPoints);
  // Checked before reserve, so a damaged count cannot ask for memory that the bytes could not
  // fill.
  if (!r.ok() || count > r.left()) {  // every point takes a byte at least
    r.Fail();
    return false;
  }
  points_.reserve(static_cast<size_t>(count));
  Point last{}, before{};
  for (uint64_t i = 0; i < count && r.ok(); ++i) {
    const uint8_t token = r.Byte();
    if (token > kWide) r.Fail();
    int64_t d[3] = {token % 3 - 1, token / 3 % 3 - 1, token / 9 - 1};
    // Positions within 2^30 either way and guesses within 3 * 2^30 differ by at most 2^32, hence
    // the range.
    if (token == kWide)
      for (int64_t& v : d) v = r.Signed(-(int64_t{1} << 32), int64_t{1} << 32);
    auto next = [&](int32_t a, int32_t b, int64_t step) {
      const int64_t predicted = i >= 2 ? 2 * int64_t{a} - b : int64_t{a};
      const int64_t v = predicted + step;
      if (v < -kLimit || v > kLimit) r.Fail();
      return static_cast<int32_t>(r.ok() ? v : 0);
    };
    Point p;
    p.x = next(last.x, before.x, d[0]);
    p.y = next(last.y, before.y, d[1]);
    p.z = next(last.z, before.z, d[2]);
    points_.push_back(p);
    before = last;
    last = p;
  }
  const uint8_t ended = r.Byte();
  if (ended > 1) r.Fail();
  if (ended == 1) {
    ended_ = true;
    endStep_ = static_cast<int64_t>(r.Varint(kMaxPoints * kSampleSteps));
    endPoint_.x = static_cast<int32_t>(r.Signed(-kLimit, kLimit));
    endPoint_.y = static_cast<int32_t>(r.Signed(-kLimit, kLimit));
    endPoint_.z = static_cast<int32_t>(r.Signed(-kLimit, kLimit));
    // The same bound End keeps by trimming; here a surplus point means damage.
    if (r.ok() && points_.size() > static_cast<size_t>(endStep_ / kSampleSteps + 1)) r.Fail();
  }
  // A failed read leaves an empty path, never half of one.
  if (!r.ok()) *this = GhostPath{};
  return r.ok();
}

}  // namespace starlift
