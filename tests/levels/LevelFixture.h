#pragma once
// A game scene for the level generators: planet templates planet1..planet40 that record
// every copy made of them, a stand-in rocket (tagged "Rocket", a model 10 wide) moved by
// the test, and the run controller that hosts the routines. Preferences and the data
// folder live in a folder of the test's own.
#include <memory>
#include <string>
#include <vector>

#include "levels/LevelFactory.h"
#include "platform/core/Component.h"
#include "platform/core/Random.h"
#include "platform/files/DataFolder.h"
#include "platform/files/TempFolder.h"
#include "platform/prefs/PlayerPrefs.h"
#include "runsetup/GameController.h"
#include "runsetup/StaticPrefabs.h"
#include "support/EngineFixture.h"
#include "support/LevelTemplates.h"

namespace starlift::test {

struct PlacedPlanet {
  std::string templateName;
  sl::Vector3 position;
  float tmpScale;
};

/// On every planet template: each copy reports where it was placed, even if the planet
/// later removes itself.
class PlacementProbe : public sl::Component {
  SL_COMPONENT(PlacementProbe)
 public:
  static inline std::vector<PlacedPlanet> placed;
  void Awake() override {
    placed.push_back({gameObject().name, transform().position(), GetComponent<Planet>()->tmpScale});
  }
};

class LevelFixture : public sl::test::EngineFixture {
 protected:
  static constexpr float kRocketWidth = 10.0f;

  void SetUp() override {
    EngineFixture::SetUp();
    sl::DataFolder::Set(folder.Path());
    sl::PlayerPrefs::Open(folder.Join("prefs.sqlite3"));
    sl::Random::Seed(7);
    for (int k = 1; k <= 40; ++k) PlanetTemplate(k).AddComponent<PlacementProbe>();
    StaticPrefabs::Initialize();
    PlacementProbe::placed.clear();

    rocket = &scene().CreateObject("Rocket");
    rocket->tag = "Rocket";
    rocket->CreateChild("Model").AddComponent<sl::MeshRenderer>().mesh = MeshOfWidth(kRocketWidth);
    controller = &scene().CreateObject("GameController").AddComponent<GameController>();
  }
  void TearDown() override {
    EngineFixture::TearDown();
    sl::PlayerPrefs::Close();
    sl::DataFolder::Set("");
  }

  void MoveRocketTo(float y, float z = 0.0f) { rocket->transform().SetPosition({0.0f, y, z}); }
  /// Starts the generator of level `number` (0 to 5) on the controller, with the rocket.
  std::shared_ptr<ILevel> StartLevel(uint8_t number) {
    std::shared_ptr<ILevel> level = LevelFactory::Make(number);
    level->Create(*controller, sl::Ref<sl::GameObject>(rocket));
    return level;
  }
  static const std::vector<PlacedPlanet>& Placed() { return PlacementProbe::placed; }

  sl::test::TempFolder folder;
  sl::GameObject* rocket = nullptr;
  GameController* controller = nullptr;
};

}  // namespace starlift::test
