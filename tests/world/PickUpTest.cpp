// The pick-ups: what each gives when the rocket flies through it, that it is taken once,
// when it removes itself, and the brake object that stays and brakes on every entry.
#include <cmath>
#include <functional>
#include <set>
#include <string>

#include "hud/BoostPanel.h"
#include "hud/FreezePanel.h"
#include "hud/HyperJumpPanel.h"
#include "hud/ShieldPanel.h"
#include "platform/automation/FieldReader.h"
#include "platform/automation/FieldWriter.h"
#include "platform/core/Random.h"
#include "platform/core/Resources.h"
#include "platform/core/SceneManager.h"
#include "platform/physics/BoxCollider.h"
#include "support/GameSceneFixture.h"
#include "support/PowerUpSceneBuilder.h"
#include "world/AddFuel.h"
#include "world/Booster.h"
#include "world/Break.h"
#include "world/Flashlight.h"
#include "world/Freeze.h"
#include "world/HyperJump.h"
#include "world/Shield.h"

namespace starlift::test {
namespace {

using sl::FieldReader;
using sl::FieldWriter;

// Flies or hands the rocket into pick-ups and checks what reaches the rocket, the HUD panels and
// the sound list. Templates are built once per component type and copied into place, and the tests
// then either climb through the copies or call OnTriggerEnter directly to control the moment of
// entry. Some effects are called by name and run only later in the frame, so a frame has to pass
// before they can be checked. The removal tests move a bare tagged object instead of a flying
// rocket, which keeps its height exact.
constexpr float kBox = 4.0f;  // edge of the test pick-ups' trigger cube

/// A pick-up template as the game's are made: its component and one trigger box.
template <class T>
sl::GameObject& PickUpTemplate(const std::string& name) {
  sl::GameObject& root = sl::Resources::CreateTemplate("Test/" + name, name);
  root.AddComponent<T>();
  auto& box = root.AddComponent<sl::BoxCollider>();
  box.size = sl::Vector3(kBox);
  box.isTrigger = true;
  return root;
}

/// A copy of T's test template at `at`.
template <class T>
T& Place(sl::Vector3 at) {
  // The component's type name is the template's key, so two types sharing a name would get each
  // other's template.
  const std::string name = T::kTypeName;
  sl::GameObject* made = sl::Resources::Load("Test/" + name);
  // Load finds nothing the first time a type is placed; later calls copy the template made here.
  if (made == nullptr) made = &PickUpTemplate<T>(name);
  return *sl::Instantiate(*made, at, sl::kIdentity).GetComponent<T>();
}

// Keeps the current rocket and the number of pick-up events it has raised. Both belong to one
// scene, so a test that restarts must call Rocket() again before it uses either.
class PickUpTest : public GameSceneFixture {
 protected:
  void SetUp() override {
    GameSceneFixture::SetUp();
    sl::SceneManager::Register(2, "game over", [](sl::Scene&) {});
    sl::Random::Seed(5);
  }
  RocketFly& Rocket() {
    rocket = &BuildRocket(scene(), {.withBody = true});
    pops = 0;
    rocket->PickUpEvent.Add([this] { ++pops; });  // what the player sees at the rocket
    return *rocket;
  }
  /// Flies the rocket straight up until it is at `height`.
  void ClimbTo(float height) {
    while (rocket->transform().position().y < height) Steps(1);
    // The entry may fall in the last step, and this frame lets its deferred calls run before the
    // caller checks. The loop above ends only for a rocket that is climbing.
    Frames(1);  // the calls by name
  }
  sl::Collider& RocketCollider() { return *rocket->GetComponent<sl::Collider>(); }
  static int Count(const std::vector<std::string>& names, const std::string& name) {
    return static_cast<int>(std::count(names.begin(), names.end(), name));
  }

  RocketFly* rocket = nullptr;
  int pops = 0;
};

// One row of the feeding test. The two functions hide the concrete pick-up and panel types, so a
// single loop can drive all the pairs.
struct FeedCase {
  const char* kind;
  int taken;
  float stock;  // on the panel afterwards
  std::function<sl::Component&(sl::Vector3)> place;
  std::function<sl::Component&(sl::Scene&)> panel;
};

TEST_F(PickUpTest, PowerUpPickUpsFeedTheirPanelAndGo) {
  // Reads the stock by field name, since the panels are known here only as components.
  auto stockOf = [](sl::Component& panel) {
    return FieldReader::Read(panel)["fillArea"].get<float>();
  };
  // A shield adds a half, a hyper jump a quarter and a freeze a whole charge, so three shields
  // make 1.5. A booster sets the stock to 1 instead of adding, so two still make 1. The lambdas
  // name their reference return type because a deduced one would return a copy.
  const FeedCase cases[] = {
      {"two shields make a charge", 2, 1.0f,
       [](sl::Vector3 at) -> sl::Component& { return Place<Shield>(at); },
       [](sl::Scene& s) -> sl::Component& { return BuildPanel<ShieldPanel>(s, "ShieldPanel"); }},
      {"three shields: one and a half", 3, 1.5f,
       [](sl::Vector3 at) -> sl::Component& { return Place<Shield>(at); },
       [](sl::Scene& s) -> sl::Component& { return BuildPanel<ShieldPanel>(s, "ShieldPanel"); }},
      {"four hyper jumps make a charge", 4, 1.0f,
       [](sl::Vector3 at) -> sl::Component& { return Place<HyperJump>(at); },
       [](sl::Scene& s) -> sl::Component& {
         return BuildPanel<HyperJumpPanel>(s, "HyperJumpPanel");
       }},
      {"a freeze is a charge", 1, 1.0f,
       [](sl::Vector3 at) -> sl::Component& { return Place<Freeze>(at); },
       [](sl::Scene& s) -> sl::Component& { return BuildPanel<FreezePanel>(s, "FreezePanel"); }},
      {"boosters set one charge, never more", 2, 1.0f,
       [](sl::Vector3 at) -> sl::Component& { return Place<Booster>(at); },
       [](sl::Scene& s) -> sl::Component& { return BuildPanel<BoostPanel>(s, "BoostPanel"); }},
  };
  for (const FeedCase& c : cases) {
    Restart();
    sl::Component& panel = c.panel(scene());
    panel.enabled = false;  // so its stock is not spent while the test reads it
    Rocket();
    std::vector<sl::Ref<sl::GameObject>> pickUps;
    // Copies stand at 30, 40, 50 and so on; climbing to 30 + 10 * taken ends 10 above the last
    // one.
    for (int i = 0; i < c.taken; ++i)
      pickUps.push_back(&c.place({0.0f, 30.0f + 10.0f * i, 0.0f}).gameObject());
    Frames(1);
    // Empties the list of played sounds, so the count below covers only the climb.
    Played();
    ClimbTo(30.0f + 10.0f * c.taken);
    EXPECT_FLOAT_EQ(stockOf(panel), c.stock) << c.kind;
    EXPECT_EQ(Count(Played(), "resource"), c.taken) << c.kind;
    EXPECT_EQ(pops, c.taken) << c.kind;
    for (auto& pickUp : pickUps) EXPECT_FALSE(pickUp) << c.kind << ": taken, it goes";
  }
}

TEST_F(PickUpTest, APickUpIsTakenOnceThoughSeveralCollidersEnterItBeforeItGoes) {
  ShieldPanel& panel = BuildPanel<ShieldPanel>(scene(), "ShieldPanel");
  Rocket().fuel = 0.2f;
  Shield& shield = Place<Shield>({0, 50, 0});
  AddFuel& canister = Place<AddFuel>({0, 60, 0});
  Frames(1);
  // Both entries come before any frame has run, so the pick-ups still exist the second time and
  // must remember that they were taken.
  for (int entry = 0; entry < 2; ++entry) {
    shield.OnTriggerEnter(RocketCollider());
    canister.OnTriggerEnter(RocketCollider());
  }
  EXPECT_FLOAT_EQ(panel.fillArea, 0.5f);
  EXPECT_EQ(rocket->countOfFuel, 1);
  EXPECT_EQ(pops, 2);
  // One canister gives at most 0.2 + 0.7 = 0.9, while two would give at least 1.2, capped at a
  // full tank of 1.
  EXPECT_LT(rocket->fuel, 0.95f);
}

TEST_F(PickUpTest, WithoutItsPanelOrWithoutTheRocketAPickUpStays) {
  Rocket();
  sl::GameObject& other = scene().CreateObject("Asteroid");
  auto& otherCollider = other.AddComponent<sl::BoxCollider>();
  sl::Ref<sl::GameObject> freeze = &Place<Freeze>({0, 30, 0}).gameObject();
  sl::Ref<sl::GameObject> fuel = &Place<AddFuel>({0, 40, 0}).gameObject();
  Frames(1);
  Played();
  // The canister is entered by something other than the rocket, the freeze by the rocket but with
  // no panel to feed. Neither may be used up or make a sound.
  fuel->GetComponent<AddFuel>()->OnTriggerEnter(otherCollider);
  freeze->GetComponent<Freeze>()->OnTriggerEnter(RocketCollider());  // no freeze panel
  Frames(1);
  EXPECT_TRUE(freeze);
  EXPECT_TRUE(fuel);
  EXPECT_TRUE(Played().empty());
}

// --- removal ---

struct RemovalCase {
  const char* kind;
  bool beforeTheRocket;  // placed before there is a rocket to find
  std::function<sl::Component&()> place;  // at y = 100
};

// The limit is the pick-up's own y plus its box height, 100 + 4 = 104. At 103.99 it stays and at
// 104.01 it goes.
TEST_F(PickUpTest, APickUpGoesOnceTheRocketIsAboveItByItsBoxHeight) {
  const RemovalCase cases[] = {
      {"fuel", false, []() -> sl::Component& { return Place<AddFuel>({0, 100, 0}); }},
      {"shield", false, []() -> sl::Component& { return Place<Shield>({0, 100, 0}); }},
      {"battery", false,
       []() -> sl::Component& { return Place<Flashlight>({0, 100, 0}); }},
      {"freeze, which looks for the rocket again", true,
       []() -> sl::Component& { return Place<Freeze>({0, 100, 0}); }},
  };
  for (const RemovalCase& c : cases) {
    Restart();
    sl::Ref<sl::GameObject> pickUp;
    if (c.beforeTheRocket) {
      // The first frame passes with no rocket in the scene, so a single search at the start would
      // find nothing and the freeze would never be removed.
      pickUp = &c.place().gameObject();
      Frames(1);
    }
    sl::GameObject& marker = scene().CreateObject("Rocket");
    marker.tag = "Rocket";
    if (!c.beforeTheRocket) pickUp = &c.place().gameObject();
    marker.transform().SetPosition({0, 100 + kBox - 0.01f, 0});
    Frames(2);
    ASSERT_TRUE(pickUp) << c.kind << ": within its height of it";
    marker.transform().SetPosition({0, 100 + kBox + 0.01f, 0});
    Frames(1);
    EXPECT_FALSE(pickUp) << c.kind;
  }
}

// --- fuel and batteries ---

struct FuelCase {
  float fuel;
  float expected;
  bool regains;  // a dry rocket starts to regain its speed
};

TEST_F(PickUpTest, FuelFillsTheTankUpToFullAndCountsEveryCanister) {
  const FuelCase cases[] = {
      {0.8f, 1.0f, false},  // gains 0.2, not 0.6
      {0.2f, 0.8f, false},
      {1.0f, 1.0f, false},  // a full tank still takes the canister
      {-0.01f, 0.59f, true},  // a dry tank takes it whole
  };
  for (const FuelCase& c : cases) {
    Restart();
    Rocket().fuel = c.fuel;
    AddFuel& canister = Place<AddFuel>({0, 50, 0});
    Frames(1);
    // Written after the first frame because set-up picks a random amount, which would replace an
    // earlier value.
    FieldWriter::Write(canister, {{"value", 0.6f}});
    rocket->speed = 1.0f;  // slowed down, as a dry rocket is
    canister.OnTriggerEnter(RocketCollider());
    // Checked straight after the handler, before a frame can change the fuel: 0.8 + 0.6 stops at
    // 1, and -0.01 + 0.6 gives 0.59.
    EXPECT_FLOAT_EQ(rocket->fuel, c.expected) << c.fuel;
    EXPECT_EQ(rocket->countOfFuel, 1);
    Frames(3);
    // Only the rocket whose tank was below zero speeds up again; the others stay at 1 although
    // they took a canister too.
    EXPECT_EQ(rocket->speed > 1.0f, c.regains) << c.fuel;
  }
}

TEST_F(PickUpTest, CanistersHoldHalfToSevenTenthsOfATank) {
  std::vector<AddFuel*> canisters;
  for (int i = 0; i < 200; ++i) canisters.push_back(&Place<AddFuel>({i * 10.0f, 0, 0}));
  Frames(1);
  for (AddFuel* canister : canisters) {
    const float value = FieldReader::Read(*canister)["value"].get<float>();
    EXPECT_GE(value, 0.5f);
    EXPECT_LE(value, 0.7f);
  }
}

TEST_F(PickUpTest, BatteriesChargeTheFlashlightWithoutLimit) {
  Rocket().lightPower = 0.0f;
  for (int i = 0; i < 3; ++i) Place<Flashlight>({0, 30.0f + 10.0f * i, 0});
  Frames(1);
  ClimbTo(70.0f);
  // Each battery adds 0.5, so three pass 1, where the fuel tank would have stopped.
  EXPECT_FLOAT_EQ(rocket->lightPower, 1.5f);
  EXPECT_EQ(pops, 3);
}

// --- the brake object ---

TEST_F(PickUpTest, BrakeObjectsSizeAndSpinThemselves) {
  std::set<int> scales;
  std::vector<Break*> brakes;
  // The largest brake is 4 * 9 = 36 wide, so a spacing of 100 keeps them apart.
  for (int i = 0; i < 200; ++i) brakes.push_back(&Place<Break>({i * 100.0f, 0, 0}));
  Frames(1, 0.001);
  for (Break* brake : brakes) {
    auto f = FieldReader::Read(*brake);
    const float scale = f["scale"].get<float>();
    EXPECT_EQ(brake->transform().localScale, sl::Vector3(scale));
    scales.insert(static_cast<int>(scale));
    for (float axis : f["rotation"].get<std::vector<float>>())
      EXPECT_TRUE(axis >= 0 && axis <= 4 && axis == std::floor(axis));
    EXPECT_EQ(f["speedRotate"].get<float>(), 10.0f);
    // The size must be taken after the scale is applied: a box of 4 is 20 high at scale 5 and 36
    // at scale 9. Read too early, it would be 4 for every brake and the removal height would be
    // wrong.
    EXPECT_FLOAT_EQ(f["size"].get<std::vector<float>>()[1], kBox * scale) << "read after scaling";
  }
  EXPECT_EQ(scales, (std::set<int>{5, 6, 7, 8, 9}));
}

TEST_F(PickUpTest, BrakeObjectBrakesOnEveryEntryAndGoesWhenTheRocketNearsIt) {
  Rocket().speed = 4.0f;
  // Placed far above the rocket, so the entries below are the only ones.
  sl::Ref<sl::GameObject> brake = &Place<Break>({0, 500, 0}).gameObject();
  Frames(1);
  brake->GetComponent<Break>()->OnTriggerEnter(RocketCollider());
  EXPECT_FLOAT_EQ(rocket->speed, 4.0f) << "called by name: not inside the handler";
  Frames(1);
  EXPECT_FLOAT_EQ(rocket->speed, 2.0f);
  // The second entry halves the speed again, from 2 to 1: unlike the other pick-ups, a brake keeps
  // no mark of having been used.
  brake->GetComponent<Break>()->OnTriggerEnter(RocketCollider());
  Frames(1);
  EXPECT_FLOAT_EQ(rocket->speed, 1.0f);
  EXPECT_EQ(rocket->score, 4);
  ASSERT_TRUE(brake) << "not used up";

  // Gone while the rocket is still below it, once the rocket is within its height.
  const auto size = FieldReader::Read(*brake->GetComponent<Break>())["size"];
  const float height = size.get<std::vector<float>>()[1];
  // The height lies between 20 and 36. At 20 the rocket is put at 480.5, below the brake but
  // within its height, whereas the other pick-ups wait until the rocket is above them.
  rocket->transform().SetPosition({0, 500 - height + 0.5f, 0});
  Frames(1);
  EXPECT_FALSE(brake);
}

}  // namespace
}  // namespace starlift::test
