// What our physics layer costs on top of Bullet: 1,300 moving spheres in a walled box,
// stepped by a bare Bullet world and by the engine (a Scene of GameObjects with Rigidbody
// and SphereCollider, each step Scene::FixedUpdate then PhysicsWorld::Step with event
// detection, as the frame loop runs it). Both worlds hold the same bodies with the same
// settings, so they follow the same trajectories; the ratio is measured side by side, in
// alternating rounds, and printed on a line of its own.
#include <benchmark/benchmark.h>
#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <ctime>
#include <cmath>
#include <cstdio>
#include <memory>
#include <random>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"

namespace {

constexpr int kBodies = 1300;
constexpr float kBox = 30.0f;  // inner edge of the walled box
constexpr float kRadius = 0.5f;
constexpr float kStep = 0.02f;
constexpr float kAngularDrag = 0.05f;  // the Rigidbody default
constexpr double kBound = 1.10;

struct Setup {
  std::vector<sl::Vector3> positions;
  std::vector<sl::Vector3> velocities;
  std::vector<sl::Vector3> wallCenters;
  std::vector<sl::Vector3> wallSizes;
};

Setup MakeSetup() {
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

// The same damping the engine derives from angularDrag.
float Damping(float drag) { return 1.0f - std::pow(1.0f / (1.0f + drag * kStep), 1.0f / kStep); }

class BareWorld {
 public:
  explicit BareWorld(const Setup& s)
      : dispatcher_(&config_), world_(&dispatcher_, &broadphase_, &solver_, &config_) {
    world_.setGravity(btVector3(0, -9.81f, 0));
    world_.setForceUpdateAllAabbs(false);
    for (size_t i = 0; i < s.wallCenters.size(); ++i) {
      const sl::Vector3& e = s.wallSizes[i] * 0.5f;
      shapes_.push_back(std::make_unique<btBoxShape>(btVector3(e.x, e.y, e.z)));
      auto wall = std::make_unique<btCollisionObject>();
      wall->setCollisionShape(shapes_.back().get());
      wall->setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT);
      wall->forceActivationState(ISLAND_SLEEPING);
      const sl::Vector3& c = s.wallCenters[i];
      wall->setWorldTransform(btTransform(btQuaternion::getIdentity(), btVector3(c.x, c.y, c.z)));
      world_.addCollisionObject(wall.get(), 2, 1 | 4);
      walls_.push_back(std::move(wall));
    }
    for (size_t i = 0; i < s.positions.size(); ++i) {
      shapes_.push_back(std::make_unique<btSphereShape>(kRadius));
      btVector3 inertia;
      shapes_.back()->calculateLocalInertia(1.0f, inertia);
      btRigidBody::btRigidBodyConstructionInfo info(1.0f, nullptr, shapes_.back().get(), inertia);
      auto body = std::make_unique<btRigidBody>(info);
      body->setFlags(body->getFlags() | BT_DISABLE_WORLD_GRAVITY);
      const sl::Vector3& p = s.positions[i];
      btTransform t(btQuaternion::getIdentity(), btVector3(p.x, p.y, p.z));
      body->setWorldTransform(t);
      body->setInterpolationWorldTransform(t);
      body->setDamping(0.0f, Damping(kAngularDrag));
      body->setCcdMotionThreshold(kRadius);
      body->setCcdSweptSphereRadius(kRadius * 0.9f);
      const sl::Vector3& v = s.velocities[i];
      body->setLinearVelocity(btVector3(v.x, v.y, v.z));
      world_.addRigidBody(body.get(), 1, -1);
      body->setGravity(btVector3(0, 0, 0));
      body->forceActivationState(DISABLE_DEACTIVATION);
      bodies_.push_back(std::move(body));
    }
  }
  ~BareWorld() {
    for (auto& b : bodies_) world_.removeRigidBody(b.get());
    for (auto& w : walls_) world_.removeCollisionObject(w.get());
  }

  void Step() { world_.stepSimulation(kStep, 0, kStep); }
  sl::Vector3 Position(size_t i) const {
    const btVector3& p = bodies_[i]->getWorldTransform().getOrigin();
    return {p.x(), p.y(), p.z()};
  }

 private:
  btDefaultCollisionConfiguration config_;
  btCollisionDispatcher dispatcher_;
  btDbvtBroadphase broadphase_;
  btSequentialImpulseConstraintSolver solver_;
  btDiscreteDynamicsWorld world_;
  std::vector<std::unique_ptr<btCollisionShape>> shapes_;
  std::vector<std::unique_ptr<btCollisionObject>> walls_;
  std::vector<std::unique_ptr<btRigidBody>> bodies_;
};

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

void BM_BareBulletStep(benchmark::State& state) {
  BareWorld world(MakeSetup());
  world.Step();
  for (auto _ : state) world.Step();
}
BENCHMARK(BM_BareBulletStep)->Unit(benchmark::kMicrosecond);

void BM_EngineStep(benchmark::State& state) {
  EngineWorld world(MakeSetup());
  world.Step();
  for (auto _ : state) world.Step();
}
BENCHMARK(BM_EngineStep)->Unit(benchmark::kMicrosecond);

// CPU time of this thread, so time spent waiting for a core on a busy machine is not
// counted against either side.
double ThreadSeconds() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
}

template <class World>
double TimeSteps(World& world, int steps) {
  double start = ThreadSeconds();
  for (int i = 0; i < steps; ++i) world.Step();
  return ThreadSeconds() - start;
}

// Short alternating rounds over the same stretch of the same simulation; the median round
// ratio shrugs off the odd interruption.
void ReportRatio() {
  const Setup setup = MakeSetup();
  BareWorld bare(setup);
  EngineWorld engine(setup);
  bare.Step();  // the engine's first step builds its Bullet objects
  engine.Step();
  const int rounds = 201, steps = 5;
  std::vector<double> ratios;
  double bareTotal = 0.0, engineTotal = 0.0;
  for (int r = 0; r < rounds; ++r) {
    double b = TimeSteps(bare, steps);
    double e = TimeSteps(engine, steps);
    bareTotal += b;
    engineTotal += e;
    ratios.push_back(e / b);
  }
  std::nth_element(ratios.begin(), ratios.begin() + rounds / 2, ratios.end());
  double ratio = ratios[rounds / 2];

  float drift = 0.0f;
  for (size_t i = 0; i < setup.positions.size(); ++i)
    drift = std::max(drift, glm::length(bare.Position(i) - engine.Position(i)));
  std::printf("bare Bullet %.1f us/step, engine %.1f us/step, %d spheres; largest position "
              "difference after %d steps: %g\n",
              bareTotal / (rounds * steps) * 1e6, engineTotal / (rounds * steps) * 1e6, kBodies,
              rounds * steps + 1, drift);
  std::printf("physics overhead: %.2fx bare Bullet (bound %.2f)\n", ratio, kBound);
}

}  // namespace

int main(int argc, char** argv) {
  sl::Log::SetQuiet(true);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  ReportRatio();
  return 0;
}
