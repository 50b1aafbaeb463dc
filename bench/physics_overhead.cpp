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

#include "SphereBox.h"
#include "platform/core/Log.h"

namespace {

constexpr double kBound = 1.10;

using namespace sphere_box;

// The same damping the engine derives from angularDrag.
float Damping(float drag) { return 1.0f - std::pow(1.0f / (1.0f + drag * kStep), 1.0f / kStep); }

class BareWorld {
 public:
  explicit BareWorld(const Setup& s)
      : dispatcher_(&config_), world_(&dispatcher_, &broadphase_, &solver_, &config_) {
    world_.setGravity(btVector3(0, -9.81f, 0));
    world_.setForceUpdateAllAabbs(false);
    broadphase_.m_deferedcollide = true;  // as the engine's world finds its pairs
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
