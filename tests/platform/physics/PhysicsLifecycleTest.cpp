// Deactivation, re-activation, removal and the end of the scene take bodies and colliders
// out of the world (and back in) without leaving anything behind.
#include <random>

#include "PhysicsFixture.h"

namespace sl::test {
namespace {

TEST_F(PhysicsFixture, DeactivatedObjectsLeaveTheWorldAndComeBack) {
  GameObject& wall = Spawn("wall", Vector3(2.0f, 0.0f, 0.0f));
  Box(wall, Vector3(1.0f, 10.0f, 10.0f));
  GameObject& ball = Spawn("ball", Vector3(0.0f));
  Sphere(ball, 0.5f);
  Rigidbody& rb = Body(ball, false);
  Step();
  EXPECT_EQ(world().colliderCount(), 2);
  EXPECT_EQ(world().bodyCount(), 1);

  // With the wall switched off the ball flies through where it stood.
  wall.SetActive(false);
  rb.SetVelocity(Vector3(10.0f, 0.0f, 0.0f));
  Step(30);
  EXPECT_EQ(world().colliderCount(), 1);
  EXPECT_GT(ball.transform().position().x, 5.0f);
  EXPECT_TRUE(heard.empty());

  // A parked ball keeps its velocity; back on, it carries on from there.
  ball.SetActive(false);
  EXPECT_EQ(world().bodyCount(), 0);
  Vector3 parked = ball.transform().position();
  Step(5);
  EXPECT_EQ(ball.transform().position(), parked);
  ball.SetActive(true);
  Step();
  EXPECT_NEAR(rb.velocity().x, 10.0f, 1e-3f);
  EXPECT_GT(ball.transform().position().x, parked.x);

  // And the wall, back in place, stops it again.
  wall.SetActive(true);
  ball.transform().localPosition = Vector3(0.0f);
  rb.SetVelocity(Vector3(10.0f, 0.0f, 0.0f));
  Step(30);
  EXPECT_EQ(Count("wall<ball:collision"), 1);
  EXPECT_LT(ball.transform().position().x, 1.1f);
}

TEST_F(PhysicsFixture, RemovalAndSceneEndEmptyTheWorld) {
  GameObject& rocket = Spawn("rocket", Vector3(0.0f));
  Sphere(rocket, 0.5f);
  Body(rocket, true);
  GameObject& parent = Spawn("asteroids", Vector3(0.0f, 5.0f, 0.0f));
  for (int i = 0; i < 3; ++i) {
    GameObject& a = parent.CreateChild("asteroid");
    a.transform().localPosition = Vector3(float(i) * 3.0f, 0.0f, 0.0f);
    a.AddComponent<SphereCollider>();
    a.AddComponent<Rigidbody>();
  }
  Step();
  EXPECT_EQ(world().colliderCount(), 4);
  EXPECT_EQ(world().bodyCount(), 4);

  Destroy(parent);  // the subtree goes at the end of the frame
  Step();
  EXPECT_EQ(world().colliderCount(), 1);
  EXPECT_EQ(world().bodyCount(), 1);

  Destroy(rocket);
  Step();
  EXPECT_EQ(world().colliderCount(), 0);

  // A scene with live bodies and contacts is replaced cleanly.
  GameObject& a = Spawn("a", Vector3(0.0f));
  Sphere(a, 1.0f);
  Body(a, false);
  Sphere(Spawn("b", Vector3(0.5f, 0.0f, 0.0f)), 1.0f);
  Step();
  SceneManager::LoadSceneNow(0);
  Step();
  EXPECT_EQ(scene().FindSystem<PhysicsWorld>(), nullptr);
}


// A fast body is swept (it moves more than its size per step) and Bullet keeps what the
// sweep found until the next step: taking the body out in between must be harmless.
TEST_F(PhysicsFixture, FastBodyTakenOutRightAfterASweptStep) {
  Box(Spawn("wall", Vector3(3.0f, 0.0f, 0.0f)), Vector3(1.0f, 10.0f, 10.0f));
  GameObject& ball = Spawn("ball", Vector3(1.0f, 0.0f, 0.0f));
  Sphere(ball, 0.2f);
  Body(ball, false).SetVelocity(Vector3(100.0f, 0.0f, 0.0f));  // 2 units per step: it hits
  Step();
  ball.SetActive(false);  // out of the world at once
  Step(2);
  EXPECT_EQ(world().bodyCount(), 0);
  EXPECT_LT(ball.transform().position().x, 2.5f);  // the sweep had stopped it at the wall
}

// Checks every event it hears and sometimes removes someone from inside the handler.
class Watcher : public Component {
  SL_COMPONENT(Watcher)
 public:
  static inline int events = 0;
  static inline int wrong = 0;
  static inline std::mt19937* rng = nullptr;

  void OnCollisionEnter(const Collision& c) override {
    if (c.gameObject && Gone(*c.gameObject)) ++wrong;
    Check(c.collider.Get());
  }
  void OnTriggerEnter(Collider& other) override { Check(&other); }

 private:
  // Removed or switched off, itself or through an ancestor.
  static bool Gone(const GameObject& go) {
    for (const GameObject* g = &go; g != nullptr; g = g->parent())
      if (g->destroyed() || !g->activeSelf()) return true;
    return false;
  }
  void Check(Collider* other) {
    ++events;
    if (other == nullptr || Gone(other->gameObject()) || Gone(gameObject())) ++wrong;
    if (other != nullptr && (*rng)() % 5 == 0)
      Destroy((*rng)() % 2 ? gameObject() : other->gameObject());
  }
};

// Spawning, removing (also inside handlers), switching off, re-parenting, resizing and
// retyping things at random while they collide: no event reaches or names a removed or
// inactive object, and nothing dangles (this test is the one to run under a sanitizer).
TEST_F(PhysicsFixture, RandomChurnNeverNamesRemovedObjects) {
  std::mt19937 rng(7);
  Watcher::rng = &rng;
  Watcher::events = Watcher::wrong = 0;
  auto pick = [&]() -> GameObject* {
    std::vector<GameObject*> live;
    for (GameObject* go : scene().objects())
      if (!go->destroyed()) live.push_back(go);
    return live.empty() ? nullptr : live[rng() % live.size()];
  };
  auto coord = [&]() { return float(int(rng() % 5)) - 2.0f; };
  for (int step = 0; step < 400; ++step) {
    switch (rng() % 10) {
      case 0:
      case 1: {  // something new, of any kind
        GameObject* parent = rng() % 4 == 0 ? pick() : nullptr;
        GameObject& go = parent ? parent->CreateChild("child") : scene().CreateObject("thing");
        go.transform().localPosition = Vector3(coord(), coord(), coord());
        go.AddComponent<Watcher>();
        if (rng() % 2) go.AddComponent<Rigidbody>().isKinematic = rng() % 2 == 0;
        if (rng() % 2)
          go.AddComponent<SphereCollider>().radius = 0.5f + float(rng() % 3);
        else
          go.AddComponent<BoxCollider>().size = Vector3(1.0f + float(rng() % 3));
        go.GetComponent<Collider>()->isTrigger = rng() % 3 == 0;
        break;
      }
      case 2:
        Destroy(pick());
        break;
      case 3:
        if (GameObject* go = pick()) go->SetActive(!go->activeSelf());
        break;
      case 4:
        if (GameObject* go = pick())
          if (auto* c = go->GetComponent<Collider>()) {
            if (rng() % 2)
              c->isTrigger = !c->isTrigger;
            else
              c->SetEnabled(!c->enabled);
          }
        break;
      case 5:
        if (GameObject* go = pick()) go->transform().localScale = Vector3(0.5f + float(rng() % 4));
        break;
      case 6:
        if (GameObject* go = pick()) go->SetParent(rng() % 2 ? pick() : nullptr);
        break;
      case 7:
        if (GameObject* go = pick())
          if (auto* rb = go->GetComponent<Rigidbody>()) rb->isKinematic = !rb->isKinematic;
        break;
      case 8:  // a throw fast enough for Bullet to sweep the body
        if (GameObject* go = pick())
          if (auto* rb = go->GetComponent<Rigidbody>()) rb->SetVelocity(Vector3(150.0f, 0.0f, 0.0f));
        break;
      default:  // a jump far enough to be swept
        if (GameObject* go = pick()) go->transform().localPosition.y += 30.0f * (rng() % 2 ? 1 : -1);
    }
    Step();
  }
  EXPECT_GT(Watcher::events, 20);  // it did churn through contacts
  EXPECT_EQ(Watcher::wrong, 0);
  SceneManager::LoadSceneNow(0);
}

}  // namespace
}  // namespace sl::test
