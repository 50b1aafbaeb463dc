// Pausing a run (button, Escape, gamepad start, focus loss), resuming it, leaving it, and
// the game-over screen.
#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "content/GameOverScene.h"
#include "content/PauseMenuUi.h"
#include "frontend/PauseMenu.h"
#include "frontend/PausePanelSwitch.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/input/SdlInputBackend.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/render/Screen.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiEventSystem.h"
#include "rocket/RocketFly.h"
#include "MenuFixture.h"
#include "shared/SceneIndex.h"

namespace starlift::test {
namespace {

using sl::PlayerPrefs;
using Strings = std::vector<std::string>;

// Plays a run from the menu scene and checks how pausing changes the panel, the time scale, the
// engine loop and the active scene. The tests begin with StartRun, apart from the game-over screen
// test, which loads that scene directly; input then comes as clicks on buttons, fed events or keys
// pushed into SDL's queue. Resuming has two stages: the panel closes at once, but the time scale
// stays at 0 until the countdown ends, so a test that needs a moving run calls CountDown first.
// Played() hands over the sounds since its previous call, so its place in a test decides what a
// comparison covers.
class PauseMenuTest : public MenuFixture {
 protected:
  static constexpr const char* kPanel = "PauseCanvas/PausePanel";

  /// From the menu's start button into a run that has begun to climb.
  void StartRun() {
    OpenMenu();
    Click(MenuScene::kStartButton);
    // The click only asks for the scene; the run's scene is the active one after the next frame.
    Frames(1);
    // A fatal failure here leaves only this helper, and the calling test goes on.
    ASSERT_EQ(sl::SceneManager::activeBuildIndex(), 1);
    Steps(5);
    // The result is dropped on purpose: this empties the list, so the start button's sounds do not
    // turn up in a test's first comparison.
    Played();
  }
  // Looked up afresh on each call, as a scene load replaces the objects and a kept reference would
  // dangle.
  static sl::AudioSource& EngineSound() { return *At("PauseCanvas").GetComponent<PauseMenu>()->loopRocketSound; }
  static RocketFly& Rocket() { return *scene().FindWithTag("Rocket")->GetComponent<RocketFly>(); }
  /// Frames until a resume's countdown is over, with a few to spare.
  static void CountDown() { Frames(static_cast<int>(PausePanelSwitch::kCountdownSeconds * 60.0f) + 6); }
  // Gives "" both when the label does not exist and when it is hidden, so tests can compare with
  // "" to say that no count is showing.
  static std::string Countdown() {
    sl::GameObject* label = scene().Find("PauseCanvas/ResumeCountdown");
    return label != nullptr && label->activeInHierarchy() ? label->GetComponent<sl::Text>()->text : "";
  }
};

TEST_F(PauseMenuTest, PauseFreezesTheRunAndResumeRestartsTheEngineSound) {
  StartRun();
  // The loop has to be playing here, or finding it silent after the pause would prove nothing.
  ASSERT_TRUE(EngineSound().isPlaying());
  Click(PauseMenuUi::kPauseButton);
  EXPECT_EQ(sl::Time::timeScale, 0.0f);
  EXPECT_FALSE(EngineSound().isPlaying());
  EXPECT_EQ(Played(), Strings{"tap"});
  EXPECT_TRUE(Shown(kPanel));
  EXPECT_FALSE(Shown(PauseMenuUi::kPauseButton));

  const float height = Rocket().transform().position().y;
  // Both values are taken after the pause. With no fixed step run, nothing moves the rocket, so
  // the height can be compared exactly although it is a float.
  const int64_t steps = sl::Time::fixedStepCount;
  Frames(30);
  EXPECT_EQ(sl::Time::fixedStepCount, steps);
  EXPECT_EQ(Rocket().transform().position().y, height);

  // Resume counts down over the run, which stays held until the count is over.
  Click(PauseMenuUi::kResumeButton);
  EXPECT_FALSE(Shown(kPanel));
  Strings counted;
  // The limit of 200 frames ends the loop if the time scale never comes back; the check for 1.0
  // after the loop then fails instead of the test hanging.
  for (int frame = 0; frame < 200 && sl::Time::timeScale == 0.0f; ++frame) {
    // The label is read before the frame advances, so the number shown right after the click is
    // caught too. A number is kept only when it differs from the last one: 3, 3, 2, 2, 1 is stored
    // as 3, 2, 1.
    if (const std::string n = Countdown(); !n.empty() && (counted.empty() || counted.back() != n)) counted.push_back(n);
    Frames(1);
    // Asked again because the frame just run may have ended the count, and from then on steps and
    // sound are allowed.
    if (sl::Time::timeScale == 0.0f) {
      EXPECT_EQ(sl::Time::fixedStepCount, steps);
      EXPECT_FALSE(EngineSound().isPlaying());
    }
  }
  EXPECT_EQ(counted, (Strings{"3", "2", "1"}));
  EXPECT_EQ(sl::Time::timeScale, 1.0f);
  EXPECT_EQ(Countdown(), "");
  EXPECT_TRUE(Shown(PauseMenuUi::kPauseButton));
  EXPECT_TRUE(EngineSound().isPlaying());
  // Only the sounds since the pause: the tap of the Resume button, then the engine loop starting
  // again.
  EXPECT_EQ(Played(), (Strings{"tap", "loop"}));
  Steps(2);
  EXPECT_GT(Rocket().transform().position().y, height);
}

TEST_F(PauseMenuTest, WithTheSoundOffOnlyTheTimeScaleChanges) {
  PlayerPrefs::SetInt("Base", 1);  // not a first run, which would switch the sound on
  // Stored before StartRun, so the menu and the run both begin with the sound off.
  PlayerPrefs::SetString("Sound", "Off");
  StartRun();
  Click(PauseMenuUi::kPauseButton);
  EXPECT_EQ(sl::Time::timeScale, 0.0f);
  Click(PauseMenuUi::kResumeButton);
  CountDown();
  EXPECT_EQ(sl::Time::timeScale, 1.0f);
  EXPECT_FALSE(EngineSound().isPlaying());
  // StartRun emptied the list, so this covers the taps on Pause and Resume as well as the engine
  // loop.
  EXPECT_TRUE(Played().empty());
}

TEST_F(PauseMenuTest, LeavingThePauseMenuNeverStartsTheNextSceneFrozen) {
  StartRun();
  Click(PauseMenuUi::kPauseButton);
  Click(PauseMenuUi::kRestartButton);
  Frames(1);
  EXPECT_EQ(sl::SceneManager::activeBuildIndex(), 1);
  // Restart leads back to the same build index, so the time scale and the hidden panel are what
  // tell a new run from the paused one.
  EXPECT_EQ(sl::Time::timeScale, 1.0f);
  EXPECT_FALSE(Shown(kPanel)) << "a new run";

  Click(PauseMenuUi::kPauseButton);
  Click(PauseMenuUi::kMenuButton);
  // Checked before the next frame: the click itself has to restore the time scale, while the menu
  // scene becomes active only afterwards.
  EXPECT_EQ(sl::Time::timeScale, 1.0f);
  Frames(1);
  EXPECT_EQ(sl::SceneManager::activeBuildIndex(), 0);
}

TEST_F(PauseMenuTest, EscapeGamepadStartAndLosingFocusPauseTheRun) {
  StartRun();
  Feed(sl::InputEvent::Type::KeyDown);  // Escape
  EXPECT_TRUE(Shown(kPanel));
  EXPECT_EQ(sl::Time::timeScale, 0.0f);
  Feed(sl::InputEvent::Type::KeyUp);
  Feed(sl::InputEvent::Type::GamepadPause);
  EXPECT_FALSE(Shown(kPanel));
  // The count shows its first number in the same frame that closes the panel.
  EXPECT_EQ(Countdown(), "3");
  // Escape or switching away during the count pauses the run again.
  for (sl::InputEvent::Type again : {sl::InputEvent::Type::KeyDown, sl::InputEvent::Type::FocusLost}) {
    // Both rounds start during a count and end by resuming with the gamepad, so the next round
    // finds a count to interrupt, and one is still running after the loop.
    Feed(again);
    EXPECT_TRUE(Shown(kPanel));
    EXPECT_EQ(Countdown(), "");
    Feed(sl::InputEvent::Type::KeyUp);
    Feed(sl::InputEvent::Type::GamepadPause);
    ASSERT_EQ(Countdown(), "3");
  }
  CountDown();
  EXPECT_EQ(sl::Time::timeScale, 1.0f);

  Feed(sl::InputEvent::Type::FocusLost);
  EXPECT_TRUE(Shown(kPanel));
  Feed(sl::InputEvent::Type::FocusGained);
  // Losing focus only ever pauses. If it toggled as Escape does, this second loss would resume the
  // run.
  Feed(sl::InputEvent::Type::FocusLost);  // away again while paused: still paused
  EXPECT_TRUE(Shown(kPanel));
  EXPECT_EQ(sl::Time::timeScale, 0.0f);

  // The gamepad's A presses the highlighted button, Resume first.
  Feed(sl::InputEvent::Type::GamepadSubmit);
  Feed(sl::InputEvent::Type::GamepadSubmit);
  EXPECT_FALSE(Shown(kPanel));
  CountDown();
  EXPECT_EQ(sl::Time::timeScale, 1.0f);
}

TEST_F(PauseMenuTest, ThePauseDimCoversTheWholeWindowAtEveryShape) {
  struct Shape {
    int width, height;
    sl::ScreenInsets insets;  // a phone's notch and home bar
  };
  // The last two shapes have insets. The fifth repeats the size of the fourth, so a failure in
  // only one of them points to the insets and not to the shape.
  const Shape shapes[] = {{540, 960, {}},
                          {1080, 1920, {}},
                          {1280, 720, {}},
                          {2400, 1080, {}},
                          {2400, 1080, {120.0f, 0.0f, 120.0f, 60.0f}},
                          {1080, 2400, {0.0f, 130.0f, 0.0f, 70.0f}}};
  for (const Shape& shape : shapes) {
    const float w = static_cast<float>(shape.width), h = static_cast<float>(shape.height);
    SCOPED_TRACE(std::to_string(shape.width) + "x" + std::to_string(shape.height) + " inset " +
                 std::to_string(shape.insets.left) + "/" + std::to_string(shape.insets.top));
    // Size and insets are both set before the run starts, so nothing is left over from the
    // previous shape.
    sl::Screen::Set(shape.width, shape.height);
    sl::Screen::SetSafeInsets(shape.insets);
    StartRun();
    Click(PauseMenuUi::kPauseButton);
    Frames(1);
    // A finger on any corner pixel of the window, insets included, lands on the dim.
    for (const sl::Vector2 corner : {sl::Vector2(0.5f), sl::Vector2(w - 0.5f, 0.5f), sl::Vector2(0.5f, h - 0.5f),
                                     sl::Vector2(w - 0.5f, h - 0.5f)}) {
      // The corners are pixel centres, for example x = 539.5 in a window 540 wide, and are
      // converted to canvas units for the raycast. A miss is reported as "nothing" instead of
      // following a null pointer.
      const sl::GameObject* hit =
          sl::UiEventSystem::Raycast(scene(), sl::Canvas::ScreenToCanvas(corner, shape.width, shape.height));
      EXPECT_EQ(hit != nullptr ? hit->path() : "nothing", kPanel) << "the window's corner is dimmed and its taps taken";
    }
    // Ends the pause completely, so the next shape does not start from a held run.
    Click(PauseMenuUi::kResumeButton);
    CountDown();
  }
}

TEST_F(PauseMenuTest, FromTheFirstGameOverOnNothingPausesTheRun) {
  StartRun();
  // Called directly, so the test needs no crash; the frame after it lets the other components see
  // the ended run.
  Rocket().GameOver();
  Frames(1);
  struct Way {
    const char* name;
    sl::InputEvent::Type type;
  };
  const Way ways[] = {{"Escape", sl::InputEvent::Type::KeyDown},
                      {"gamepad start", sl::InputEvent::Type::GamepadPause},
                      {"focus lost", sl::InputEvent::Type::FocusLost}};
  for (const Way& way : ways) {
    SCOPED_TRACE(way.name);
    Feed(way.type);
    EXPECT_FALSE(Shown(kPanel));
    EXPECT_EQ(sl::Time::timeScale, 1.0f);
    Feed(sl::InputEvent::Type::KeyUp);
  }
  // The pause button takes no tap, and what it is wired to does nothing either.
  EXPECT_FALSE(At("PauseCanvas/PauseButton").GetComponent<sl::Button>()->interactable);
  // Calls the handler itself, past the button that no longer takes taps, so Pause() has to refuse
  // on its own.
  At("PauseCanvas").GetComponent<PausePanelSwitch>()->Pause();
  Frames(1);
  EXPECT_FALSE(Shown(kPanel)) << "the pause button";
  EXPECT_EQ(sl::Time::timeScale, 1.0f);
}

TEST_F(PauseMenuTest, EscapeFromTheWindowTogglesThePauseEveryTime) {
  // The keys take the window's own path: SDL's event queue, then the input backend.
  if (!sl::SdlInputBackend::StartEvents()) GTEST_SKIP() << "SDL's event queue cannot start here";
  // The destructor stops the queue on every way out, including a failed ASSERT, which returns
  // early. It is declared after the skip, so it only runs once the queue has started.
  struct StopEvents {
    ~StopEvents() { sl::SdlInputBackend::StopEvents(); }
  } stop;
  StartRun();
  for (int press = 1; press <= 6; ++press) {
    const bool pausedBefore = Shown(kPanel);
    ASSERT_TRUE(sl::SdlInputBackend::PushKey(sl::InputKey::Escape, true));
    Frames(1);
    ASSERT_TRUE(sl::SdlInputBackend::PushKey(sl::InputKey::Escape, false));
    Frames(2);
    // A press that resumes brings the time scale back only after the count, so the check below has
    // to wait for it; a press that pauses needs no wait.
    if (pausedBefore) CountDown();
    // Each press flips the run between paused and flying.
    EXPECT_NE(Shown(kPanel), pausedBefore) << "press " << press;
    EXPECT_EQ(sl::Time::timeScale, pausedBefore ? 1.0f : 0.0f) << "press " << press;
  }
  // The gamepad's start button and Escape take turns just as well.
  for (int press = 1; press <= 4; ++press) {
    // Six presses leave the run flying, so the gamepad pauses in round 1 and Escape resumes in
    // round 2. No round waits for the count, so round 3 pauses during it, and only the panel is
    // compared.
    const bool pausedBefore = Shown(kPanel);
    if (press % 2 == 1) {
      Feed(sl::InputEvent::Type::GamepadPause);
    } else {
      ASSERT_TRUE(sl::SdlInputBackend::PushKey(sl::InputKey::Escape, true));
      // Press and release are both queued before a single frame, so a tap shorter than a frame has
      // to count as well.
      ASSERT_TRUE(sl::SdlInputBackend::PushKey(sl::InputKey::Escape, false));
      Frames(1);
    }
    EXPECT_NE(Shown(kPanel), pausedBefore) << "gamepad round " << press;
  }
}

TEST_F(PauseMenuTest, GameOverScreenShowsTheScoresAndOffersANewRunOrTheMenu) {
  OpenMenu();
  PlayerPrefs::SetInt("Score", 0);  // a first run that scored nothing: "Best" stays absent
  sl::SceneManager::LoadSceneNow(SceneIndex::kGameOver);
  Frames(1);
  EXPECT_EQ(CaptionOf("GameOverCanvas/ScoreLabel").text, "You score: 0");
  EXPECT_EQ(CaptionOf("GameOverCanvas/BestLabel").text, "Best score: 0");

  PlayerPrefs::SetInt("Score", 12);
  PlayerPrefs::SetInt("Best", 30);
  sl::SceneManager::LoadSceneNow(SceneIndex::kGameOver);
  Frames(1);
  // Empties the list, so the tap expected after the click stands alone.
  Played();
  EXPECT_EQ(CaptionOf("GameOverCanvas/ScoreLabel").text, "You score: 12");
  EXPECT_EQ(CaptionOf("GameOverCanvas/BestLabel").text, "Best score: 30");
  Click(GameOverScene::kMenuButton);
  EXPECT_EQ(Played(), Strings{"tap"});
  Frames(1);
  EXPECT_EQ(sl::SceneManager::activeBuildIndex(), 0);

  // The menu button left this screen, so it is loaded again to try the other way out.
  sl::SceneManager::LoadSceneNow(SceneIndex::kGameOver);
  Frames(1);
  Click(GameOverScene::kPlayAgainButton);
  Frames(1);
  EXPECT_EQ(sl::SceneManager::activeBuildIndex(), 1);
}

}  // namespace
}  // namespace starlift::test
