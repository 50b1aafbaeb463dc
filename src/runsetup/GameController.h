#pragma once
// Builds a run when the game scene starts: spawns the selected rocket model with its
// tuning, points the camera at it and follows its level-change event, retiring the current
// level generator and starting the next one. It also hosts the generators' timed routines,
// which therefore end with the game scene.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Object.h"
#include "runsetup/ILevel.h"
#include "runsetup/TuningSaver.h"

namespace sl {
class Material;
class Text;
}  // namespace sl

namespace starlift {

class GameController : public sl::Component {
  SL_COMPONENT(GameController)
 public:
  /// The highest level number; level events above it are ignored.
  static constexpr uint8_t kLastLevel = 5;

  GameController();
  void Reflect(sl::FieldVisitor& v) override;
  /// Registers the operations tools may call by name.
  static void RegisterOperations();

  void Start() override;

  /// Writes the selected model's tuning from "settings.JSON" into the rocket's RocketFly.
  void SetRocketSettings();
  /// Handler of the rocket's level-change event: retires the current generator (from
  /// level 1 on), then makes the new one, keeps it and calls its Create; from level 1 on it
  /// also shows the level banner (not after game over, whose text the banner holds).
  void NextLevelPlay(uint8_t currentLevel);
  /// Shows "Level n" on the banner with its clip; NextLevelPlay calls it for levels 1 to 5
  /// (shown as "Level 2" to "Level 6").
  void ChangeLvlAnim(int currentLevel);

  const std::shared_ptr<ILevel>& currentGenerator() const { return level; }
  /// The seed this run's random draws started from (set in Start).
  uint64_t runSeed() const { return runSeed_; }
  /// The tuning record the rocket was given.
  const TuningSaver& tuning() const { return tuning_; }
  sl::Ref<sl::GameObject> rocketInstance() const { return rocket; }
  const std::string& selectedRocketName() const { return rocketName; }

  // --- fields ---
  /// The scene's camera, carrying CameraMoving.
  sl::Ref<sl::GameObject> camera;
  /// The main light, dimmed by the night cycle.
  sl::Ref<sl::GameObject> light;
  /// The sky; generators set its "_Exposure".
  std::shared_ptr<sl::Material> skyMaterial;

 private:
  sl::Ref<sl::GameObject> prefabRocket;
  sl::Ref<sl::GameObject> rocket;
  std::string rocketName;

 public:
  /// Level banner label, with the clip "LevelTextAnim".
  sl::Ref<sl::Text> textLevelChange;

  /// Set before Start to fly a recorded run again: its seed instead of a new one, its
  /// tuning record instead of the file's.
  std::optional<uint64_t> seedForRun;
  std::optional<TuningSaver> tuningForRun;

  /// Makes the generator of a level (nullptr for none). The game scene hands in the levels'
  /// factory; tests watch the level switch through their own. Without one a run has no
  /// generators.
  std::function<std::shared_ptr<ILevel>(uint8_t levelNumber)> levelMaker;

 private:
  /// Picks the template of the selected model, falling back to "Base" (with a warning)
  /// when the catalogue has no template under the selected name.
  void PickRocketTemplate();

  std::shared_ptr<ILevel> level;
  uint64_t runSeed_ = 0;
  TuningSaver tuning_;
};

}  // namespace starlift
