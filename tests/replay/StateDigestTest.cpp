// The run's fingerprint that replays compare every 30 frames: each value it stands for moves it.
#include "replay/StateDigest.h"

#include <gtest/gtest.h>

#include <functional>

#include "platform/core/Random.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Time.h"
#include "rocket/RocketFly.h"
#include "shared/SceneIndex.h"
#include "support/ContentFixture.h"

namespace starlift::test {
namespace {

class StateDigestTest : public ContentFixture {};

TEST_F(StateDigestTest, EachValueItStandsForChangesIt) {
  sl::SceneManager::LoadSceneNow(SceneIndex::kMenu);  // its start fills the rocket catalogue
  Frames(1);
  sl::SceneManager::LoadSceneNow(SceneIndex::kGame);
  Frames(2);
  RocketFly* rocket = scene().FindWithTag("Rocket")->GetComponent<RocketFly>();
  ASSERT_NE(rocket, nullptr);
  struct Case {
    const char* what;
    std::function<void()> change;
  };
  // The cases run in order on one rocket and their changes pile up, since nothing is undone in
  // between. The random draw's result is thrown away because only the generator's moved state
  // counts.
  const Case cases[] = {
      {"position x", [&] { rocket->transform().localPosition.x += 0.001f; }},
      {"position y", [&] { rocket->transform().localPosition.y += 0.001f; }},
      {"position z", [&] { rocket->transform().localPosition.z += 0.001f; }},
      {"score", [&] { rocket->score += 1; }},
      {"fuel", [&] { rocket->fuel *= 0.999f; }},
      {"speed", [&] { rocket->speed *= 1.001f; }},
      {"level", [&] { rocket->currentLevel += 1; }},
      {"game over", [&] { rocket->isGameOver = !rocket->isGameOver; }},
      {"a random draw", [] { (void)sl::Random::Range(0, 10); }},
      {"time scale", [] { sl::Time::timeScale *= 0.5f; }},
  };
  for (const Case& c : cases) {
    // The digest is 16 bits wide, so two different states can share a value, by chance about once
    // in 65536.
    const uint16_t before = StateDigest::Of(rocket);
    // This also shows that taking a digest leaves alone what it reads: drawing a random number in
    // there would change the second answer.
    EXPECT_EQ(StateDigest::Of(rocket), before) << "the same state, the same digest";
    c.change();
    EXPECT_NE(StateDigest::Of(rocket), before) << c.what;
  }
  // timeScale is static and the last case halved it, so it is put back before other tests run.
  sl::Time::timeScale = 1.0f;
}

}  // namespace
}  // namespace starlift::test
