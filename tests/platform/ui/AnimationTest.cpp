/*
 * Plays one clip on a text label and steps it frame by frame, checking the scale, position and
 * colour it writes. The fixture puts the label, its components and the clip into a small UI scene,
 * and tests then call Play and advance time through ui.Frame. Most expectations are frame counts
 * at 1/60 s.
 */
#include <gtest/gtest.h>

#include "platform/core/Log.h"
#include "platform/ui/Animation.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiTestScene.h"

namespace sl {
namespace {

// "+1" pops up to twice its size and fades out over one second.
AnimationClip AddScoreClip() {
  AnimationClip clip("AddScoreAnim");
  clip.ScaleKey(0.0f, Vector3(1.0f)).ScaleKey(0.5f, Vector3(2.0f)).ScaleKey(1.0f, Vector3(1.0f));
  clip.ColorKey(0.0f, {255, 255, 255, 255}).ColorKey(1.0f, {255, 255, 255, 0});
  clip.PositionKey(0.0f, {0, 0}).PositionKey(1.0f, {0, -100});
  return clip;
}

class AnimationTest : public ::testing::Test {
 protected:
  void SetUp() override {
    label = &ui.canvas.CreateChild("AddScore");
    label->AddComponent<RectTransform>();
    text = &label->AddComponent<Text>();
    anim = &label->AddComponent<Animation>();
    anim->AddClip(AddScoreClip());
    ui.Frame();
  }
  // Runs frames of 1/60 s until the clip stops; returns how many.
  int FramesUntilStopped(float dt = 1.0f / 60.0f) {
    // The cap of 10000 frames turns a clip that never stops into a wrong count instead of a hang.
    int frames = 0;
    while (anim->IsPlaying() && frames < 10000) {
      ui.Frame(dt);
      ++frames;
    }
    return frames;
  }

  test::UiTestScene ui;
  GameObject* label = nullptr;
  Text* text = nullptr;
  Animation* anim = nullptr;
};

TEST_F(AnimationTest, AClipRunsItsLengthAndHoldsItsLastKeys) {
  EXPECT_FLOAT_EQ(anim->GetClip("AddScoreAnim")->length(), 1.0f);
  ASSERT_TRUE(anim->Play("AddScoreAnim"));
  EXPECT_EQ(text->color.a, 255);  // the first keys apply at once

  for (int i = 0; i < 15; ++i) ui.Frame();  // a quarter second
  // At 0.25 s the scale is halfway to its key at 0.5 s, giving 1.5. Position and alpha have gone a
  // quarter of their way: -25, and 255 * 0.75 = 191.
  EXPECT_NEAR(label->transform().localScale.x, 1.5f, 1e-3f);
  EXPECT_NEAR(label->GetComponent<RectTransform>()->anchoredPosition.y, -25.0f, 1e-2f);
  EXPECT_NEAR(text->color.a, 191, 1);

  EXPECT_EQ(FramesUntilStopped(), 45);  // ends exactly at one second
  EXPECT_FLOAT_EQ(label->transform().localScale.x, 1.0f);
  EXPECT_EQ(text->color.a, 0);
  ui.Frame();
  EXPECT_EQ(text->color.a, 0);  // stays at the end
}

TEST_F(AnimationTest, PlaybackSpeedScalesTheClipsDuration) {
  struct Case { float speed; int frames; };
  // At speed 50 one frame advances the clip by 50 / 60 = 0.83 s, so the second frame reaches the
  // end.
  for (const Case c : {Case{1.0f, 60}, Case{2.0f, 30}, Case{0.5f, 120}, Case{50.0f, 2}}) {
    ASSERT_TRUE(anim->SetSpeed("AddScoreAnim", c.speed));
    anim->Play("AddScoreAnim");
    EXPECT_EQ(FramesUntilStopped(), c.frames) << "speed " << c.speed;
  }
}

TEST_F(AnimationTest, PlayRestartsFromTheBeginning) {
  anim->Play("AddScoreAnim");
  for (int i = 0; i < 40; ++i) ui.Frame();
  anim->Play("AddScoreAnim");
  EXPECT_EQ(anim->time(), 0.0f);
  EXPECT_EQ(text->color.a, 255);
  EXPECT_EQ(FramesUntilStopped(), 60);
}

TEST_F(AnimationTest, PausedGameTimeHoldsTheAnimation) {
  anim->Play("AddScoreAnim");
  ui.Frame();
  const float t = anim->time();
  // The two clocks are set by hand and the scene updated directly, since this test needs them to
  // differ: real time moves on while game time stands still.
  Time::unscaledDeltaTime = 1.0f / 60.0f;
  Time::deltaTime = 0.0f;  // time scale 0
  ui.scene.Update();
  EXPECT_EQ(anim->time(), t);
  EXPECT_TRUE(anim->IsPlaying());
}

TEST_F(AnimationTest, AnUnknownClipIsReportedAndChangesNothing) {
  Log::SetQuiet(true);
  Log::TakeRecent();
  EXPECT_FALSE(anim->Play("LevelTextAnim"));
  EXPECT_FALSE(anim->IsPlaying());
  // Quiet mode must still record the message, or this count would be 0.
  EXPECT_EQ(Log::TakeRecent().size(), 1u);
  Log::SetQuiet(false);
}

}  // namespace
}  // namespace sl
