#pragma once
// The worst moment of a run, made on purpose: the game scene of the real game, level five
// retired in the middle of its asteroid series and level six started at once, so two
// series are in flight together (about 1,300 asteroids) with black holes pulling, the
// pick-ups and the planet field of level six. The rocket keeps flying with its colliders
// off, so nothing ends the run while it is measured.
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "BenchReport.h"
#include "app/CommandLine.h"
#include "app/PlatformSetup.h"
#include "content/Scenes.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/Resources.h"
#include "platform/core/SceneManager.h"
#include "platform/prefs/PlayerPrefs.h"
#include "profile/PrefKeys.h"
#include "rocket/RocketFly.h"
#include "runsetup/GameController.h"
#include "shared/SceneIndex.h"
#include "world/Asteroid.h"
#include "world/BlackHole.h"

namespace bench {

inline constexpr double kFrame = 1.0 / 60.0;

inline int Count(const sl::Scene& scene, const char* typeName) {
  int n = 0;
  for (const sl::Component* c : scene.components())
    if (std::string(c->TypeName()) == typeName && c->gameObject().activeInHierarchy()) ++n;
  return n;
}

struct Moment {
  int asteroids = 0;
  int blackHoles = 0;
  int objects = 0;
};

class LevelSixMoment {
 public:
  LevelSixMoment() {
    char pattern[] = "/tmp/starlift-bench-XXXXXX";
    if (::mkdtemp(pattern) == nullptr) std::abort();
    dir_ = pattern;
    sl::Log::SetQuiet(true);
    sl::app::LaunchOptions options;
    options.headless = true;
    options.dataDir = dir_;
    sl::app::PlatformSetup::Start(options, sl::app::PlatformSetup::Audio::Silent);
    sl::content::RegisterScenes();
    // A returning player: the first run's hints would hold the run at time scale 0.
    sl::PlayerPrefs::SetInt(starlift::PrefKeys::kHintsShown, 1);
  }
  ~LevelSixMoment() {
    sl::SceneManager::Reset();
    sl::Resources::Clear();
    sl::Engine::Reset();
    sl::app::PlatformSetup::ShutDown();
    std::error_code ignored;
    std::filesystem::remove_all(dir_, ignored);
  }
  LevelSixMoment(const LevelSixMoment&) = delete;
  LevelSixMoment& operator=(const LevelSixMoment&) = delete;

  /// Runs the game up to the moment; `frame` runs one frame (the engine's, plus drawing
  /// when a benchmark draws).
  template <class Frame>
  Moment Reach(Frame&& frame) {
    sl::Random::Seed(6);
    sl::SceneManager::LoadSceneNow(starlift::SceneIndex::kMenu);  // fills the registry
    frame();
    sl::SceneManager::LoadSceneNow(starlift::SceneIndex::kGame);
    for (int i = 0; i < 5; ++i) frame();  // the rocket is up and level one runs
    sl::Scene& scene = sl::SceneManager::ActiveScene();
    auto* controller = scene.FindObjectOfType<starlift::GameController>();
    if (controller == nullptr || !controller->rocketInstance()) Die("no run in the game scene");
    rocket_ = controller->rocketInstance();
    KeepFlying();
    controller->NextLevelPlay(4);
    for (int i = 0; i < 60; ++i) frame();  // a second into level five's series
    KeepFlying();
    controller->NextLevelPlay(5);
    // Both series are complete 8 waves x 0.3 s later.
    for (int i = 0; i < 240; ++i) {
      frame();
      KeepFlying();
    }
    return Describe();
  }

  Moment Describe() const {
    const sl::Scene& scene = sl::SceneManager::ActiveScene();
    return {Count(scene, "Asteroid"), Count(scene, "BlackHole"),
            static_cast<int>(scene.objects().size())};
  }
  /// Fuel topped up and colliders off: the rocket climbs on and nothing can end the run.
  void KeepFlying() {
    sl::GameObject* rocket = rocket_.Get();
    if (rocket == nullptr) Die("the rocket is gone");
    auto* fly = rocket->GetComponent<starlift::RocketFly>();
    fly->fuel = 1.0f;
    fly->SetAllCollidersStatus(false);
  }

  [[noreturn]] static void Die(const char* why) {
    std::fprintf(stderr, "level-six moment: %s\n", why);
    std::exit(1);
  }

 private:
  std::string dir_;
  sl::Ref<sl::GameObject> rocket_;
};

}  // namespace bench
