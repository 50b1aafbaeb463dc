// The built-in rewarded-video service: a video is an overlay that reports exactly once,
// from the frame loop, Finished when watched to the end and Skipped when closed early.
#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "platform/ads/LocalAdService.h"
#include "platform/ads/RewardedVideoOverlay.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/input/UiAutomation.h"
#include "support/EngineFixture.h"

namespace sl {
namespace {

class LocalAdServiceTest : public test::EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    // The service is one shared instance, so it is reset both before and after each test to keep
    // connection, switches and scripted results from leaking into the next.
    ads().Reset();
    // At 60 frames a second the whole video lasts 60 frames, which the frame counts in the tests
    // rely on.
    ads().videoSeconds = 1.0f;
    Input::Install();
  }
  void TearDown() override {
    ads().Reset();
    Input::Reset();
    // The hook is static and would otherwise stay set for later fixtures that install no input.
    Engine::processInput = nullptr;
    EngineFixture::TearDown();
  }

  static LocalAdService& ads() { return LocalAdService::Instance(); }
  /// Shows the rewarded placement, recording every result delivered.
  void ShowVideo() {
    // The callback keeps a plain pointer to the fixture, so it may run only while the test lives.
    // Results are appended, so a second report would show as an extra entry.
    ads().Show(ShowAdPlacementContent("rewardedVideo", true),
               [this](ShowResult r) { results.push_back(r); });
  }
  // Looks the overlay up anew each time, since it is destroyed when its video ends; null means
  // that no video is on screen.
  GameObject* Overlay() { return scene().Find("RewardedVideo"); }

  std::vector<ShowResult> results;
};

TEST_F(LocalAdServiceTest, ReadyOnlyOnceConnectedSwitchedOnAndIdle) {
  EXPECT_TRUE(ads().IsSupported());
  EXPECT_FALSE(ads().IsReady("rewardedVideo"));  // not connected yet
  // A placement that is not ready has no content, so callers must check for null before showing
  // it.
  EXPECT_EQ(ads().GetPlacementContent("rewardedVideo"), nullptr);

  ads().Initialize("", false);  // no game id: stays unconnected
  EXPECT_FALSE(ads().IsReady("rewardedVideo"));

  ads().Initialize("test-game", false);
  EXPECT_TRUE(ads().IsReady("rewardedVideo"));
  auto content = std::dynamic_pointer_cast<ShowAdPlacementContent>(ads().GetPlacementContent("rewardedVideo"));
  ASSERT_NE(content, nullptr);
  EXPECT_TRUE(content->rewarded());

  // This switch is separate from the connection: turning it back on makes the placement ready
  // without another Initialize.
  ads().SetReady(false);
  EXPECT_FALSE(ads().IsReady("rewardedVideo"));
  ads().SetReady(true);
  ShowVideo();
  EXPECT_FALSE(ads().IsReady("rewardedVideo")) << "one video at a time";
}

TEST_F(LocalAdServiceTest, WatchedToTheEndFinishesOnceInRealTime) {
  ads().Initialize("test-game", false);
  // With game time stopped, the video can only advance on real time, so reaching half after 30
  // frames proves which clock it uses.
  Time::timeScale = 0.0f;  // a paused game does not stop a video
  ShowVideo();
  ASSERT_NE(Overlay(), nullptr);
  EXPECT_TRUE(results.empty()) << "never inside Show";

  Frames(30);
  EXPECT_TRUE(results.empty());
  EXPECT_NEAR(Overlay()->GetComponent<RewardedVideoOverlay>()->progress(), 0.5f, 0.02f);
  Frames(30);  // one second of frames
  ASSERT_EQ(results, std::vector<ShowResult>{ShowResult::Finished});
  // Extra frames after the end show that the result is not repeated, that the overlay is gone and
  // that another video can start.
  Frames(5);
  EXPECT_EQ(results.size(), 1u);
  EXPECT_EQ(Overlay(), nullptr);
  EXPECT_TRUE(ads().IsReady("rewardedVideo"));
}

TEST_F(LocalAdServiceTest, ClosedEarlySkipsOnce) {
  ads().Initialize("test-game", false);
  ShowVideo();
  Frames(10);
  ASSERT_TRUE(UiAutomation::Click(*Overlay()->Find("Close")));
  ASSERT_EQ(results, std::vector<ShowResult>{ShowResult::Skipped});
  // Two seconds, twice the length of the video, so a closed video that kept counting would report
  // Finished here.
  Frames(120);
  EXPECT_EQ(results.size(), 1u);

  // Escape (or a gamepad's B) closes it too.
  ShowVideo();
  Frames(2);
  InputEvent escape;
  escape.type = InputEvent::Type::KeyDown;
  escape.key = InputKey::Escape;
  // The key event is only queued here and takes effect in the next frame. The second entry in the
  // results belongs to this second video.
  Input::Feed(escape);
  Frames(1);
  EXPECT_EQ(results, (std::vector<ShowResult>{ShowResult::Skipped, ShowResult::Skipped}));
}

TEST_F(LocalAdServiceTest, LeavingTheSceneMidVideoCountsAsSkipped) {
  ads().Initialize("test-game", false);
  ShowVideo();
  Frames(5);
  // Only five of 60 frames have passed. The result must arrive during the load itself, as no frame
  // runs before the check.
  SceneManager::LoadSceneNow(0);
  EXPECT_EQ(results, std::vector<ShowResult>{ShowResult::Skipped});
}

TEST_F(LocalAdServiceTest, ScriptedAndRefusedShowsReportOnTheNextFrame) {
  ads().Initialize("test-game", false);
  struct Case {
    // An empty value scripts nothing, which leaves the refusal of a placement that is not ready to
    // decide the result.
    std::optional<ShowResult> scripted;
    bool ready;
    ShowResult expected;
  };
  const Case cases[] = {
      {ShowResult::Finished, true, ShowResult::Finished},
      {ShowResult::Skipped, true, ShowResult::Skipped},
      {ShowResult::Failed, true, ShowResult::Failed},
      {std::nullopt, false, ShowResult::Failed},  // shown although not ready
  };
  for (const Case& c : cases) {
    results.clear();
    ads().SetReady(c.ready);
    ads().SetNextResult(c.scripted);
    ShowVideo();
    // Even an outcome known at once must wait for the next frame, so a caller never gets its
    // callback while still inside Show.
    EXPECT_TRUE(results.empty());
    Frames(1);
    EXPECT_EQ(results, std::vector<ShowResult>{c.expected}) << static_cast<int>(c.expected);
    EXPECT_FALSE(ads().nextResult()) << "a scripted result is used once";
    Frames(1);
    EXPECT_EQ(Overlay(), nullptr);
  }
}

}  // namespace
}  // namespace sl
