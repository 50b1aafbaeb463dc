#pragma once
// An automation server over a fresh engine with two small scenes: 0 is empty but for its
// root, 1 holds a "Probe" whose fields cover every kind the protocol converts.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "platform/automation/AutomationServer.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/SceneManager.h"
#include "support/EngineFixture.h"

namespace sl::test {

class Probe : public Component {
  SL_COMPONENT(Probe)
 public:
  bool flag = false;
  int count = 0;
  uint8_t level = 0;
  int64_t big = 0;
  float speed = 0.0f;
  double precise = 0.0;
  std::string label;
  Vector2 size{0.0f};
  Vector3 offset{0.0f};
  Quaternion turn = kIdentity;
  Color32 tint;
  Ref<GameObject> target;
  Ref<Probe> buddy;
  std::vector<Ref<GameObject>> marks{2};

  int fixedUpdates = 0;
  int starts = 0;
  void Start() override { ++starts; }
  void FixedUpdate() override { ++fixedUpdates; }
  void AddScore(int n) { count += n; }
  void Reflect(FieldVisitor& v) override {
    SL_FIELD(flag);
    SL_FIELD(count);
    SL_FIELD(level);
    SL_FIELD(big);
    SL_FIELD(speed);
    SL_FIELD(precise);
    SL_FIELD(label);
    SL_FIELD(size);
    SL_FIELD(offset);
    SL_FIELD(turn);
    SL_FIELD(tint);
    SL_FIELD(target);
    SL_FIELD(buddy);
    VisitList(v, "marks", marks);
  }
};

class AutomationFixture : public ::testing::Test {
 protected:
  using Json = nlohmann::json;

  void SetUp() override {
    ResetEngine();
    SceneManager::Register(0, "Empty", [](Scene& s) { s.CreateObject("Root"); });
    SceneManager::Register(1, "Probes", [](Scene& s) {
      GameObject& rocket = s.CreateObject("Rocket");
      rocket.tag = "Rocket";
      rocket.AddComponent<Probe>();
      GameObject& hud = s.CreateObject("Canvas");
      hud.CreateChild("ShieldPanel").AddComponent<Probe>();
      hud.CreateChild("Hidden").SetActive(false);
    });
    SceneManager::LoadSceneNow(0);
  }
  void TearDown() override { ResetEngine(); }

  /// One request, its reply parsed.
  Json Ask(const Json& request) { return Json::parse(server.HandleLine(request.dump())); }
  Json Ask(const std::string& line) { return Json::parse(server.HandleLine(line)); }
  /// A request that must succeed.
  Json Ok(const Json& request) {
    Json reply = Ask(request);
    EXPECT_EQ(reply["ok"], true) << request.dump() << " -> " << reply.dump();
    return reply;
  }
  /// The error of a request that must fail.
  std::string Error(const Json& request) {
    Json reply = Ask(request);
    EXPECT_EQ(reply["ok"], false) << request.dump() << " -> " << reply.dump();
    return reply.value("error", "");
  }
  /// Loads scene 1 and returns the id of the object named `name` in it.
  uint64_t LoadProbes(const std::string& path = "Rocket") {
    Ok({{"cmd", "load"}, {"scene", 1}});
    GameObject* go = SceneManager::ActiveScene().Find(path);
    EXPECT_NE(go, nullptr);
    return go ? go->id() : 0;
  }
  static Probe& ProbeOf(uint64_t id) {
    return *static_cast<GameObject*>(Object::FindById(id))->GetComponent<Probe>();
  }

  AutomationServer server;
};

}  // namespace sl::test
