#pragma once
// The level scene of LevelFixture plus stand-in hazard and battery templates ("asteroid",
// "BlackHole" 50 wide, "Nebula", "Flashlight" 20 wide) that record every copy made of
// them with the game time it was made at, and a sky material and main light for the night.
#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "levels/LevelFixture.h"
#include "platform/core/Resources.h"
#include "platform/core/Time.h"
#include "platform/render/Light.h"
#include "platform/render/Material.h"

namespace starlift::test {

struct Placement {
  std::string name;
  sl::Vector3 position;
  sl::Quaternion rotation;
  double time;
};

class HazardProbe : public sl::Component {
  SL_COMPONENT(HazardProbe)
 public:
  static inline std::vector<Placement> placed;
  void Awake() override {
    placed.push_back({gameObject().name, transform().position(), transform().rotation(),
                      sl::Time::time});
  }
};

class HazardFixture : public LevelFixture {
 protected:
  static constexpr float kBlackHoleWidth = 50.0f;
  static constexpr float kBatteryWidth = 20.0f;

  void SetUp() override {
    LevelFixture::SetUp();
    Stand("Prefabs/asteroid", "asteroid", 0.0f);
    Stand("Prefabs/BlackHole", "BlackHole", kBlackHoleWidth);
    Stand("Prefabs/Nebula", "Nebula", 0.0f);
    Stand("Prefabs/Flashlight", "Flashlight", kBatteryWidth);
    StaticPrefabs::Initialize();
    HazardProbe::placed.clear();

    controller->skyMaterial = sl::Material::Create("Sky", sl::MaterialKind::Sky);
    controller->skyMaterial->SetFloat("_Exposure", StaticPrefabs::skyIntensity);
    sl::GameObject& sun = scene().CreateObject("Sun");
    mainLight = &sun.AddComponent<sl::Light>();
    mainLight->intensity = 1.0f;
    controller->light = sl::Ref<sl::GameObject>(&sun);
  }

  /// A fresh engine and scene for the next case of a table.
  void Restart() {
    TearDown();
    SetUp();
  }
  /// Copies of one template so far, in the order they were made.
  static std::vector<Placement> Placed(const std::string& name) {
    std::vector<Placement> out;
    std::copy_if(HazardProbe::placed.begin(), HazardProbe::placed.end(), std::back_inserter(out),
                 [&](const Placement& p) { return p.name == name; });
    return out;
  }
  /// Runs 60 Hz frames until the game time reaches t.
  void RunUntil(double t) {
    while (sl::Time::time < t) Frames(1);
  }
  float Exposure() const { return controller->skyMaterial->GetFloat("_Exposure"); }

  sl::Light* mainLight = nullptr;

 private:
  static void Stand(const std::string& path, const std::string& name, float meshWidth) {
    sl::GameObject& root = sl::Resources::CreateTemplate(path, name);
    if (meshWidth > 0.0f) root.AddComponent<sl::MeshRenderer>().mesh = MeshOfWidth(meshWidth);
    root.AddComponent<HazardProbe>();
  }
};

}  // namespace starlift::test
