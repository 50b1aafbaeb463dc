// What follows the rocket on every frame: the camera, the exhaust flame, the UFO's spin.
#include "platform/core/Time.h"
#include "rocket/CameraMoving.h"
#include "rocket/UFORotate.h"
#include "support/GameSceneFixture.h"

namespace starlift::test {
namespace {

using FollowersTest = GameSceneFixture;

// A quaternion and its negative are the same rotation, hence the absolute value. The dot is the
// cosine of half the angle between them, so the limit lets through about half a degree.
bool SameRotation(const sl::Quaternion& a, const sl::Quaternion& b) {
  return std::abs(glm::dot(a, b)) > 1.0f - 1e-5f;
}

TEST_F(FollowersTest, CameraWaitsFollowsThenSinksAfterCapture) {
  sl::GameObject& cameraObject = scene().CreateObject("Camera");
  cameraObject.transform().SetPosition({5, 6, 7});
  auto& camera = cameraObject.AddComponent<CameraMoving>();
  Frames(3);
  // Before the controller hands it the rocket, the camera stays where the scene put it.
  EXPECT_EQ(cameraObject.transform().position(), sl::Vector3(5, 6, 7));

  RocketFly& rocket = BuildRocket(scene());
  camera.rocket = &rocket.gameObject();
  Steps(10);
  const sl::Vector3 rocketAt = rocket.transform().position();
  EXPECT_EQ(cameraObject.transform().position(), rocketAt + sl::Vector3(0, -15, -2.5f));

  camera.isBlackHoleAttraction = true;
  sl::Destroy(rocket.gameObject());  // the rocket may be gone; the camera keeps sinking
  sl::Time::timeScale = 0.0f;        // per frame, paused or not
  Frames(10);
  sl::Time::timeScale = 1.0f;
  const sl::Vector3 p = cameraObject.transform().position();
  // Ten frames at 0.7 each make 7 units, on top of the offset of 15 the camera had when the
  // sinking began.
  EXPECT_NEAR(p.y, rocketAt.y - 15.0f - 7.0f, 1e-3f);
  EXPECT_EQ(p.x, rocketAt.x);
  EXPECT_EQ(p.z, rocketAt.z - 2.5f);
}

TEST_F(FollowersTest, ACrashShakesTheViewAcrossThePictureThenItFollowsExactlyAgain) {
  for (bool captured : {false, true}) {
    SCOPED_TRACE(captured ? "sinking after a capture" : "following");
    Restart();
    sl::GameObject& cameraObject = scene().CreateObject("Camera");
    auto& camera = cameraObject.AddComponent<CameraMoving>();
    RocketFly& rocket = BuildRocket(scene());
    camera.rocket = &rocket.gameObject();
    Steps(2);
    camera.isBlackHoleAttraction = captured;
    const sl::Vector3 start = cameraObject.transform().position();
    camera.Shake(0.4f, 1.0f);
    // Where the rule alone puts the camera after n frames.
    auto rule = [&](int n) {
      // After a capture the sinking builds up from the camera's own position, so a shake left in
      // that position would carry over; when following, the position is worked out afresh from the
      // rocket.
      return captured ? start - sl::Vector3(0.0f, camera.kSinkPerFrame * static_cast<float>(n), 0.0f)
                      : rocket.transform().position() + camera.offset;
    };
    float widest = 0.0f;
    // Twelve frames are 0.2 s, half of the 0.4 s shake; together with the 20 below they make 0.53
    // s, past its end.
    for (int n = 1; n <= 12; ++n) {
      Frames(1);
      const sl::Vector3 off = cameraObject.transform().position() - rule(n);
      EXPECT_NEAR(off.y, 0.0f, 1e-3f) << "across the picture only";
      EXPECT_LE(glm::length(off), 1.0f + 1e-4f);
      // The largest swing is kept, since a single frame may fall near the middle of the shake.
      widest = std::max(widest, glm::length(off));
    }
    EXPECT_GT(widest, 0.2f) << "the shake shows";
    Frames(20);  // over: the rule alone again, with nothing left over
    const sl::Vector3 off = cameraObject.transform().position() - rule(32);
    EXPECT_LT(glm::length(off), 1e-3f);
  }
}

struct FlameCase {
  const char* model;
  float h, v;
  sl::Vector3 euler;
};

TEST_F(FollowersTest, FlameLeansWithTheStickAndFreezesAtGameOver) {
  // The lean is -3 degrees times the stick, v about x and h about z, added to the model's rest
  // angle: StarBus with v = 0.5 gives -90 - 1.5 = -91.5.
  const FlameCase cases[] = {
      {"Base", 0, 0, {0, 0, 0}},
      {"StarBus", 0, 0, {-90, 0, 0}},
      {"Base", 1, 1, {-3, 0, -3}},
      {"StarBus", -1, 0.5f, {-91.5f, 0, 3}},
  };
  for (const FlameCase& c : cases) {
    Restart();
    RocketFly& rocket = BuildRocket(scene(), {.name = c.model});
    // The flame is found by its place, as first child of the rocket's first child, so the order of
    // children matters here.
    sl::Transform& flame = rocket.gameObject().children()[0]->children()[0]->transform();
    sl::Joystick::SetAxesOverride(c.h, c.v);
    Steps(2);
    EXPECT_TRUE(SameRotation(flame.rotation(), sl::Euler(c.euler))) << c.model << " " << c.h;

    rocket.GameOver();
    // The stick is thrown the other way, so a flame still following it would lean away from the
    // expected angle.
    sl::Joystick::SetAxesOverride(-c.h, -c.v);
    Steps(5);
    EXPECT_TRUE(SameRotation(flame.rotation(), sl::Euler(c.euler))) << "frozen after game over";
  }
}

TEST_F(FollowersTest, UfoSpinsTwoDegreesPerFrameEvenWhenPaused) {
  sl::GameObject& ufo = scene().CreateObject("UFO");
  ufo.AddComponent<UFORotate>();
  sl::Time::timeScale = 0.0f;
  // 45 frames of 2 degrees make the 90 expected below.
  Frames(45);
  sl::Time::timeScale = 1.0f;
  EXPECT_TRUE(SameRotation(ufo.transform().rotation(), sl::Euler(0, 0, 90)));
}

}  // namespace
}  // namespace starlift::test
