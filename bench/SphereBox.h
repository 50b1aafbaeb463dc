#pragma once
// The 1,300-sphere scene of the physics benchmarks: moving spheres in a walled box, each a
// GameObject with a Rigidbody and a SphereCollider, stepped as the frame loop steps physics
// (Scene::FixedUpdate, then PhysicsWorld::Step with its event detection). Shared by
// physics_overhead (against bare Bullet) and physics_layer_step (desktop against browser).
#include <cmath>
#include <random>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"

namespace sphere_box {

constexpr int kBodies = 1300;
constexpr float kBox = 30.0f;  // inner edge of the walled box
constexpr float kRadius = 0.5f;
constexpr float kStep = 0.02f;
constexpr float kAngularDrag = 0.05f;  // the Rigidbody default

struct Setup {
  std::vector<sl::Vector3> positions;
  std::vector<sl::Vector3> velocities;
  std::vector<sl::Vector3> wallCenters;
  std::vector<sl::Vector3> wallSizes;
};

inline Setup MakeSetup() {
  Setup s;
  std::mt19937 rng(1234);
  std::uniform_real_distribution<float> jitter(-0.4f, 0.4f);
  std::uniform_real_distribution<float> speed(-5.0f, 5.0f);
  const int perSide = 11;  // 1331 cells, 1300 used
  const float cell = kBox / perSide;
  for (int i = 0; i < kBodies; ++i) {
    int x = i % perSide, y = (i / perSide) % perSide, z = i / (perSide * perSide);
    s.positions.emplace_back(-kBox / 2 + cell * (x + 0.5f) + jitter(rng),
                             -kBox / 2 + cell * (y + 0.5f) + jitter(rng),
                             -kBox / 2 + cell * (z + 0.5f) + jitter(rng));
    s.velocities.emplace_back(speed(rng), speed(rng), speed(rng));
  }
  const float h = kBox / 2 + 0.5f;
  const float outer = kBox + 2.0f;
  for (int axis = 0; axis < 3; ++axis) {
    for (float side : {-1.0f, 1.0f}) {
      sl::Vector3 c(0.0f), size(outer);
      c[axis] = side * h;
      size[axis] = 1.0f;
      s.wallCenters.push_back(c);
      s.wallSizes.push_back(size);
    }
  }
  return s;
}

class EngineWorld {
 public:
  explicit EngineWorld(const Setup& s) {
    for (size_t i = 0; i < s.wallCenters.size(); ++i) {
      sl::GameObject& go = scene_.CreateObject("wall");
      go.transform().localPosition = s.wallCenters[i];
      go.AddComponent<sl::BoxCollider>().size = s.wallSizes[i];
    }
    for (size_t i = 0; i < s.positions.size(); ++i) {
      sl::GameObject& go = scene_.CreateObject("ball");
      go.transform().localPosition = s.positions[i];
      go.AddComponent<sl::SphereCollider>().radius = kRadius;
      go.AddComponent<sl::Rigidbody>().SetVelocity(s.velocities[i]);
      balls_.push_back(&go);
    }
    scene_.RunPendingStarts();
    world_ = &scene_.System<sl::PhysicsWorld>();
  }

  void Step() {
    scene_.FixedUpdate();
    world_->Step(kStep);
  }
  sl::Vector3 Position(size_t i) const { return balls_[i]->transform().position(); }

 private:
  sl::Scene scene_{"bench", 1};
  sl::PhysicsWorld* world_ = nullptr;
  std::vector<sl::GameObject*> balls_;
};

}  // namespace sphere_box
