/*
 * Plays the game through the same buttons and joystick a player has. BeforeFrame notices a change
 * of scene, resets the counters for it, then presses that scene's button or steers; AfterFrame
 * reads the rocket's score and level once the frame has run. Both rely on state kept between
 * frames, so they must be called in turn, once per frame, and Summary reports what they gathered.
 */
#include "app/CorridorPilot.h"

#include <algorithm>
#include <cstdio>
#include <ostream>

#include "app/PilotSight.h"
#include "app/SteeringPlanner.h"
#include "content/GameOverScene.h"
#include "content/GameScene.h"
#include "content/HintOverlayUi.h"
#include "content/MenuScene.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Time.h"
#include "platform/input/UiAutomation.h"
#include "platform/prefs/PlayerPrefs.h"
#include "profile/PrefKeys.h"
#include "rocket/LevelRule.h"
#include "rocket/RocketFly.h"
#include "shared/SceneIndex.h"

namespace sl::app {

namespace {
// Looked up afresh on each call, so no pointer outlives the scene that owns the rocket; null when
// the tagged object or its component is absent.
starlift::RocketFly* Rocket() {
  GameObject* go = SceneManager::ActiveScene().FindWithTag("Rocket");
  return go ? go->GetComponent<starlift::RocketFly>() : nullptr;
}
}  // namespace

// The joystick is held through static calls, so without this the last position could outlast the
// pilot.
CorridorPilot::~CorridorPilot() { UiAutomation::ReleaseJoystick(); }

// Clicks on frame `pause` of the scene and every kRetryFrames after it: with a pause of 3, on
// frames 3, 33, 63. A button not found is simply tried again at the next of these.
void CorridorPilot::Press(const std::string& path, int pause) {
  if (framesInScene_ < pause || (framesInScene_ - pause) % kRetryFrames != 0) return;
  if (GameObject* button = SceneManager::ActiveScene().Find(path)) UiAutomation::Click(*button);
}

void CorridorPilot::BeforeFrame() {
  const int scene = SceneManager::activeBuildIndex();
  // scene_ starts at -1, so the first scene seen counts as a change as well.
  if (scene != scene_) {
    scene_ = scene;
    framesInScene_ = 0;
    stick_ = Vector2(0.0f);
    if (scene == starlift::SceneIndex::kGame) {
      ++runs_;
      level_ = starlift::LevelRule::kNoLevel;
      score_ = 0;
      runStart_ = Time::time;
    }
  }
  // Counted before any Press, so the first frame in a scene is number 1.
  ++framesInScene_;

  if (scene == starlift::SceneIndex::kMenu) {
    Press(starlift::MenuScene::kStartButton, kMenuPause);
  } else if (scene == starlift::SceneIndex::kGameOver) {
    Press(starlift::GameOverScene::kPlayAgainButton, kGameOverPause);
  } else if (scene == starlift::SceneIndex::kGame) {
    // A first run's hints hold the run until somebody taps them away, as a player would.
    if (GameObject* hints = SceneManager::ActiveScene().Find(starlift::HintOverlayUi::kOverlay);
        hints != nullptr && hints->activeInHierarchy())
      Press(starlift::HintOverlayUi::kOverlay, kMenuPause);
    PilotSight sight;
    // The previous stick goes into the choice of the next one; with nothing to read, the stick
    // returns to the centre.
    stick_ = PilotSight::Read(SceneManager::ActiveScene(), sight, sightCache_) ? SteeringPlanner::Choose(sight, stick_)
                                                                  : Vector2(0.0f);
  }
  UiAutomation::SetJoystick(stick_.x, stick_.y);
}

void CorridorPilot::AfterFrame(std::ostream& out) {
  if (SceneManager::activeBuildIndex() != starlift::SceneIndex::kGame) return;
  starlift::RocketFly* fly = Rocket();
  if (fly == nullptr) return;
  // Taken every frame, before the level test can return, so the last score survives the scene
  // change for Summary.
  score_ = fly->score;
  if (fly->currentLevel == level_ || fly->currentLevel == starlift::LevelRule::kNoLevel) return;
  level_ = fly->currentLevel;
  // Levels count from 0 in the game and from 1 in the report.
  const int level = level_ + 1;
  highestLevel_ = std::max(highestLevel_, level);
  char line[128];
  std::snprintf(line, sizeof line, "level %d at %.1f s: score %d (run %d)\n", level, Time::time - runStart_,
                score_, runs_);
  out << line;
}

void CorridorPilot::Summary(std::ostream& out) const {
  // A run still in flight may already beat the stored best.
  const int best = std::max(score_, PlayerPrefs::GetInt(starlift::PrefKeys::kBest));
  out << "summary: score " << score_ << ", best " << best << ", levels " << highestLevel_ << ", coins "
      << PlayerPrefs::GetInt(starlift::PrefKeys::kCoins) << ", runs " << runs_ << "\n";
}

}  // namespace sl::app
