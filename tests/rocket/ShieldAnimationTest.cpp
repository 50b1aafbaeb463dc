// The shield sphere's fade: clear at set-up, opaque when played, clearing in quarter-second
// steps over the shield's time; it stays opaque when there is no rocket to time it by.
#include <cmath>

#include "platform/core/SceneManager.h"
#include "rocket/ShieldAnimation.h"
#include "support/GameSceneFixture.h"
#include "support/PowerUpSceneBuilder.h"

namespace starlift::test {
namespace {

constexpr int kQuarter = 15;  // frames of 1/60 s in a fade step

class ShieldAnimationTest : public GameSceneFixture {
 protected:
  void SetUp() override {
    GameSceneFixture::SetUp();
    sl::SceneManager::Register(2, "game over", [](sl::Scene&) {});
  }
  /// A shown sphere on a rocket of the given resource time.
  ShieldAnimation& Sphere(float resourceTime = 1.0f) {
    rocket = &BuildRocket(scene(), {.resourceTime = resourceTime});
    sphere = &AddShieldSphere(*rocket);
    sphere->SetActive(true);
    return *sphere->GetComponent<ShieldAnimation>();
  }
  static int Alpha(float opacity) { return static_cast<int>(std::lround(opacity * 255.0f)); }

  RocketFly* rocket = nullptr;
  sl::GameObject* sphere = nullptr;
};

struct FadeCase {
  float resourceTime;
  float time;
  int steps;
};

TEST_F(ShieldAnimationTest, FadesInEqualQuarterSecondStepsOverTheShieldsTime) {
  for (const FadeCase& c : {FadeCase{1.0f, 7.0f, 28}, FadeCase{1.5f, 10.5f, 42}}) {
    Restart();
    ShieldAnimation& fade = Sphere(c.resourceTime);
    sphere->GetComponent<sl::MeshRenderer>()->material->color.a = 200;
    Frames(1);
    EXPECT_EQ(SphereAlpha(*sphere), 0) << "clear after set-up";

    fade.AnimationPlay();
    EXPECT_FLOAT_EQ(fade.time, c.time);
    const float step = 1.0f / static_cast<float>(c.steps);
    EXPECT_EQ(SphereAlpha(*sphere), Alpha(1.0f - step)) << "the first step is taken at once";
    Frames((c.steps - 2) * kQuarter);
    EXPECT_EQ(SphereAlpha(*sphere), Alpha(step)) << c.steps << " steps";
    Frames(kQuarter);
    EXPECT_EQ(SphereAlpha(*sphere), 0);
  }
}

TEST_F(ShieldAnimationTest, StaysOpaqueWithoutARocketToTimeItOrAfterGameOver) {
  for (bool gameOver : {false, true}) {
    Restart();
    ShieldAnimation& fade = Sphere();
    if (!gameOver) rocket->gameObject().tag.clear();  // nothing tagged "Rocket" to find
    Frames(1);
    if (gameOver) rocket->GameOver();
    fade.AnimationPlay();
    Frames(3 * kQuarter);
    EXPECT_EQ(SphereAlpha(*sphere), 255) << (gameOver ? "after game over" : "no rocket");
  }
}

}  // namespace
}  // namespace starlift::test
