/*
 * Checks a flight path as it is filled, queried and stored. Positions are added in step order and
 * thinned to one in ten, End fixes the last point, and At interpolates between neighbours; before
 * End it waits at the last position, afterwards it gives no value past the end. Bytes written from
 * a path must build an equal one.
 */
#include "replay/GhostPath.h"

#include <gtest/gtest.h>

namespace starlift {
namespace {

TEST(GhostPathTest, FollowsTheKeptPositionsAndEndsWhereTheRunEnded) {
  GhostPath path;
  EXPECT_FALSE(path.At(0.0));
  for (int64_t step = 0; step <= 40; ++step)
    path.Add(step, sl::Vector3(0.0f, 2.0f * static_cast<float>(step), static_cast<float>(step % 3)));
  EXPECT_EQ(path.size(), 5u);  // steps 0, 10, 20, 30, 40
  EXPECT_EQ(*path.At(20.0), sl::Vector3(0.0f, 40.0f, 2.0f));
  EXPECT_EQ(*path.At(25.0), sl::Vector3(0.0f, 50.0f, 1.0f));  // halfway between steps 20 and 30
  EXPECT_EQ(*path.At(47.0), sl::Vector3(0.0f, 80.0f, 1.0f));  // not ended: waits at the last
  path.End(43, sl::Vector3(1.0f, 86.0f, 1.0f));
  EXPECT_EQ(*path.At(43.0), sl::Vector3(1.0f, 86.0f, 1.0f));
  // Halfway from step 40 at height 80 to the end at step 43 and height 86: 1.5 / 3 of 6 is 3.
  EXPECT_EQ(path.At(41.5)->y, 83.0f);
  EXPECT_FALSE(path.At(43.5)) << "the ghost is gone where the run ended";
  EXPECT_FALSE(path.At(-1.0));
  path.Add(50, sl::Vector3(0.0f));
  EXPECT_EQ(path.size(), 5u) << "nothing after the end";
  // Positions are kept to sixteenths: 0.03 lies nearer to 0 than to 0.0625, and 1000.01 nearer to
  // 1000.
  EXPECT_EQ(GhostPath::Kept(sl::Vector3(0.03f, -1.0f / 16.0f, 1000.01f)), sl::Vector3(0.0f, -0.0625f, 1000.0f));
}

TEST(GhostPathTest, ComesBackFromItsBytesAndSteadyFlightIsCheap) {
  GhostPath path;
  const int64_t steps = 5 * 60 * 50;  // five minutes
  for (int64_t s = 0; s < steps; s += GhostPath::kSampleSteps)
    path.Add(s, sl::Vector3(0.16f * static_cast<float>(s % 2000), 2.0f * static_cast<float>(s), 10.0f));
  path.Add(steps, sl::Vector3(0.0f));  // not a kept step: ignored
  path.End(steps, sl::Vector3(3.0f, 2.0f * steps, 10.0f));
  sl::ByteWriter w;
  path.Write(w);
  sl::ByteReader r(w.bytes());
  GhostPath back;
  ASSERT_TRUE(back.Read(r));
  EXPECT_TRUE(r.atEnd());
  EXPECT_EQ(back, path);
  EXPECT_LT(w.size(), path.size() + 128) << "a byte a position when it flies steadily";

  // At least two bytes are missing from each cut, so Read has to fail, and the path must stay
  // empty rather than half filled.
  for (size_t n = 0; n + 1 < w.size(); n += 97) {
    sl::ByteReader cut(std::string_view(w.bytes()).substr(0, n));
    GhostPath none;
    EXPECT_FALSE(none.Read(cut)) << n;
    EXPECT_TRUE(none.empty());
  }
}

}  // namespace
}  // namespace starlift
