#include "runsetup/GameController.h"

#include "platform/core/Log.h"
#include "platform/core/Operations.h"
#include "platform/core/Random.h"
#include "platform/core/Scene.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/render/Material.h"
#include "platform/ui/Animation.h"
#include "platform/ui/Text.h"
#include "profile/PrefKeys.h"
#include "profile/SoundLevels.h"
#include "rocket/CameraMoving.h"
#include "rocket/RocketFly.h"
#include "runsetup/StaticPrefabs.h"
#include "runsetup/TuningFile.h"

namespace starlift {

GameController::GameController() = default;

void GameController::Reflect(sl::FieldVisitor& v) {
  SL_FIELD(camera);
  SL_FIELD(light);
  SL_ASSET(skyMaterial);
  SL_FIELD(prefabRocket);
  SL_FIELD(rocket);
  SL_FIELD(rocketName);
  SL_FIELD(textLevelChange);
}

void GameController::RegisterOperations() {
  sl::Operations::Register<GameController>("SetRocketSettings",
                                           &GameController::SetRocketSettings);
  sl::Operations::Register<GameController>("NextLevelPlay", &GameController::NextLevelPlay);
  sl::Operations::Register<GameController>("ChangeLvlAnim", &GameController::ChangeLvlAnim);
}

void GameController::Start() {
  SoundLevels::Apply();  // a run may be the first scene (tools load it directly)
  rocketName = sl::PlayerPrefs::GetString(PrefKeys::kSelected);
  PickRocketTemplate();
  if (!prefabRocket) {
    sl::Log::Error("GameController: the catalogue holds no rocket template for \"" +
                   rocketName + "\" nor for \"" + StaticPrefabs::kRocketNames[0] +
                   "\"; no run");
    return;
  }
  // Every run draws from a source of its own, seeded as it begins: the seed is all a
  // recording needs to make the same planets and hazards again.
  runSeed_ = seedForRun ? *seedForRun : sl::Random::NextSeed();
  sl::Random::Seed(runSeed_);
  rocket = sl::Ref<sl::GameObject>(
      &scene().Instantiate(*prefabRocket, sl::Vector3(0.0f), sl::kIdentity));
  SetRocketSettings();
  if (camera)
    if (auto* follower = camera->GetComponent<CameraMoving>()) follower->rocket = rocket;
  level.reset();
  if (auto* fly = rocket->GetComponent<RocketFly>()) {
    fly->ChangeLevelEvent.Add([self = sl::Ref<GameController>(this)](uint8_t currentLevel) {
      if (GameController* controller = self.Get()) controller->NextLevelPlay(currentLevel);
    });
  }
}

void GameController::PickRocketTemplate() {
  prefabRocket = StaticPrefabs::rocketDictionary.Get(rocketName);
  if (prefabRocket) return;
  const std::string fallback = StaticPrefabs::kRocketNames[0];
  prefabRocket = StaticPrefabs::rocketDictionary.Get(fallback);
  if (!prefabRocket) return;
  sl::Log::Warning("GameController: no rocket template for the selected model \"" +
                   rocketName + "\"; flying \"" + fallback + "\"");
  rocketName = fallback;
}

void GameController::SetRocketSettings() {
  tuning_ = tuningForRun ? *tuningForRun : TuningFile::ReadForRun(rocketName);
  const TuningSaver& record = tuning_;
  if (!rocket) return;
  auto* fly = rocket->GetComponent<RocketFly>();
  if (fly == nullptr) return;
  fly->speed = record.speed;
  fly->control = record.control;
  fly->resourceTime = record.resourceTime;
  fly->fuelConsumptionSpeed = record.fuelConsumptionSpeed;
  fly->modelName = rocketName;
}

void GameController::NextLevelPlay(uint8_t currentLevel) {
  if (currentLevel > kLastLevel) return;
  // Level 0 starts a run: nothing to retire (a second level 0 would leave the first
  // generator running, which the rocket never asks for).
  if (currentLevel > 0 && level) level->Destroy();
  std::shared_ptr<ILevel> next = levelMaker ? levelMaker(currentLevel) : nullptr;
  level = next;
  if (next) next->Create(*this, rocket);
  // Each new level from the second on is announced, unless "Game Over" holds the banner.
  const RocketFly* fly = rocket ? rocket->GetComponent<RocketFly>() : nullptr;
  if (currentLevel > 0 && !(fly != nullptr && fly->isGameOver)) ChangeLvlAnim(currentLevel);
}

void GameController::ChangeLvlAnim(int currentLevel) {
  if (!textLevelChange) return;
  textLevelChange->text = "Level " + std::to_string(currentLevel + 1);
  if (auto* animation = textLevelChange->GetComponent<sl::Animation>())
    animation->Play("LevelTextAnim");
}

}  // namespace starlift
