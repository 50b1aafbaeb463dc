// The physics world writes a teleported body's transforms row by row in place; they must
// hold exactly what Bullet's own setters would have put there, or a moved asteroid would
// fly a hair differently from one placed the ordinary way.
#include <gtest/gtest.h>

#include <cstring>

#include "platform/physics/bullet/BulletMath.h"

namespace sl::test {
namespace {

bool SameBits(const btTransform& a, const btTransform& b) {
  for (int row = 0; row < 3; ++row)
    if (std::memcmp(&a.getBasis()[row], &b.getBasis()[row], sizeof(btVector3)) != 0) return false;
  return std::memcmp(&a.getOrigin(), &b.getOrigin(), sizeof(btVector3)) == 0;
}

TEST(TransformWriteTest, PlaceBothLeavesWhatBulletsOwnSettersWouldToTheBit) {
  const struct {
    Vector3 position;
    Quaternion rotation;
  } poses[] = {
      {Vector3(0.0f), kIdentity},
      {Vector3(12.5f, -3.25f, 7000.0f), glm::normalize(Quaternion(0.3f, -0.5f, 0.7f, 0.1f))},
      {Vector3(-1e6f, 2e-7f, 3.0f), Quaternion(-0.9f, 0.1f, 0.2f, -0.3f)},  // not unit length
      {Vector3(4.0f, 5.0f, 6.0f), glm::angleAxis(glm::radians(179.0f), Vector3(0, 1, 0))},
  };
  for (const auto& pose : poses) {
    btCollisionObject expected, placed;
    expected.setWorldTransform(MakeBtTransform(pose.position, pose.rotation));
    expected.setInterpolationWorldTransform(MakeBtTransform(pose.position, pose.rotation));
    PlaceBoth(placed, pose.position, pose.rotation);
    EXPECT_TRUE(SameBits(placed.getWorldTransform(), expected.getWorldTransform()));
    EXPECT_TRUE(SameBits(placed.getInterpolationWorldTransform(),
                         expected.getInterpolationWorldTransform()));
    EXPECT_EQ(placed.getUpdateRevisionInternal(), expected.getUpdateRevisionInternal());
  }
}

}  // namespace
}  // namespace sl::test
