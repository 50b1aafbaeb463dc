// The game's physics step at its worst moment (level six with two asteroid series in
// flight, black holes pulling, pick-ups and planets) against a bare Bullet step of the
// same bodies. The game step is what the frame loop runs for one 50 Hz step: every
// FixedUpdate of the scene, the physics step, the contact and trigger events. The bare
// world holds one Bullet object per collider of the moment with the same shape, pose,
// mass, velocity and damping, and steps with the same settings; it has no game on top.
// Both are timed side by side, in alternating rounds, from the same moment.
#include <benchmark/benchmark.h>
#include <btBulletDynamicsCommon.h>

#include <time.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <vector>

#include "LevelSixMoment.h"
#include "platform/core/Time.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"

namespace {

constexpr float kStep = 0.02f;
constexpr double kBound = 1.10;

btVector3 Bt(const sl::Vector3& v) { return {v.x, v.y, v.z}; }
btQuaternion Bt(const sl::Quaternion& q) { return {q.x, q.y, q.z, q.w}; }

// The damping factor Bullet needs for a drag of `drag` per second at this step.
float Damping(float drag) { return 1.0f - std::pow(1.0f / (1.0f + drag * kStep), 1.0f / kStep); }

std::unique_ptr<btCollisionShape> MakeShape(const sl::ColliderShape& s) {
  switch (s.kind) {
    case sl::ColliderShape::Kind::Sphere:
      return std::make_unique<btSphereShape>(s.radius);
    case sl::ColliderShape::Kind::Box:
      return std::make_unique<btBoxShape>(Bt(s.halfExtents));
    case sl::ColliderShape::Kind::Capsule:
      if (s.axis == 0) return std::make_unique<btCapsuleShapeX>(s.radius, 2 * s.halfSegment);
      if (s.axis == 2) return std::make_unique<btCapsuleShapeZ>(s.radius, 2 * s.halfSegment);
      return std::make_unique<btCapsuleShape>(s.radius, 2 * s.halfSegment);
  }
  return nullptr;
}

btTransform ColliderPose(const sl::Collider& c) {
  const sl::Transform& t = c.gameObject().transform();
  const sl::Quaternion rotation = t.rotation();
  const sl::Vector3 offset = rotation * (c.center * t.lossyScale());
  return btTransform(Bt(rotation), Bt(t.position() + offset));
}

// The game's layer rule as a plain Bullet pair filter: each object's user index is its
// object's layer.
class LayerFilter : public btOverlapFilterCallback {
 public:
  explicit LayerFilter(sl::PhysicsWorld& world) {
    for (int a = 0; a < 32; ++a)
      for (int b = 0; b < 32; ++b)
        if (!world.GetIgnoreLayerCollision(a, b)) touch_[a] |= 1u << b;
  }
  bool needBroadphaseCollision(btBroadphaseProxy* a, btBroadphaseProxy* b) const override {
    if ((a->m_collisionFilterGroup & b->m_collisionFilterMask) == 0 ||
        (b->m_collisionFilterGroup & a->m_collisionFilterMask) == 0)
      return false;
    const int la = static_cast<const btCollisionObject*>(a->m_clientObject)->getUserIndex();
    const int lb = static_cast<const btCollisionObject*>(b->m_clientObject)->getUserIndex();
    return (touch_[la] >> lb) & 1u;
  }

 private:
  uint32_t touch_[32] = {};
};

// A snapshot of the moment's bodies in a Bullet world of their own, with the same layers.
class BareWorld {
 public:
  explicit BareWorld(sl::Scene& scene)
      : dispatcher_(&config_), world_(&dispatcher_, &broadphase_, &solver_, &config_),
        filter_(scene.System<sl::PhysicsWorld>()) {
    world_.setGravity(btVector3(0, -9.81f, 0));
    world_.setForceUpdateAllAabbs(false);
    broadphase_.m_deferedcollide = true;  // as the game's world finds its pairs
    world_.getPairCache()->setOverlapFilterCallback(&filter_);
    for (sl::Component* component : scene.components()) {
      auto* c = dynamic_cast<sl::Collider*>(component);
      if (c == nullptr || !c->isActiveAndEnabled()) continue;
      const sl::ColliderShape scaled = c->ScaledShape(c->gameObject().transform().lossyScale());
      shapes_.push_back(MakeShape(scaled));
      btCollisionShape* shape = shapes_.back().get();
      const btTransform pose = ColliderPose(*c);
      const sl::Rigidbody* rb = c->attachedRigidbody();
      if (rb == nullptr || !rb->isActiveAndEnabled()) {
        AddStatic(shape, pose, c->isTrigger, Layer(c->gameObject()));
        continue;
      }
      const float mass = rb->isKinematic ? 0.0f : (rb->mass > 0.0f ? rb->mass : 1.0f);
      btVector3 inertia(0, 0, 0);
      if (mass > 0.0f) shape->calculateLocalInertia(mass, inertia);
      btRigidBody::btRigidBodyConstructionInfo info(mass, nullptr, shape, inertia);
      auto body = std::make_unique<btRigidBody>(info);
      body->setUserIndex(Layer(c->isTrigger ? c->gameObject() : rb->gameObject()));
      body->setWorldTransform(pose);
      body->setInterpolationWorldTransform(pose);
      int flags = body->getCollisionFlags();
      if (rb->isKinematic) flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
      if (c->isTrigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
      body->setCollisionFlags(flags);
      body->setFlags(body->getFlags() | BT_DISABLE_WORLD_GRAVITY);
      body->setDamping(Damping(rb->drag), Damping(rb->angularDrag));
      body->setLinearVelocity(Bt(rb->velocity()));
      body->setAngularVelocity(Bt(rb->angularVelocity()));
      if (mass > 0.0f) {  // swept like the game's bodies
        body->setCcdMotionThreshold(scaled.Thickness());
        body->setCcdSweptSphereRadius(scaled.Thickness() * 0.9f);
      }
      world_.addRigidBody(body.get());
      body->setGravity(rb->useGravity ? world_.getGravity() : btVector3(0, 0, 0));
      body->forceActivationState(DISABLE_DEACTIVATION);
      bodies_.push_back(std::move(body));
    }
  }
  ~BareWorld() {
    for (auto& b : bodies_) world_.removeRigidBody(b.get());
    for (auto& o : statics_) world_.removeCollisionObject(o.get());
  }

  void Step() { world_.stepSimulation(kStep, 0, kStep); }
  int objects() const { return world_.getNumCollisionObjects(); }

 private:
  static int Layer(const sl::GameObject& go) { return go.layer >= 0 && go.layer < 32 ? go.layer : 0; }

  void AddStatic(btCollisionShape* shape, const btTransform& pose, bool trigger, int layer) {
    auto object = std::make_unique<btCollisionObject>();
    object->setUserIndex(layer);
    object->setCollisionShape(shape);
    object->setWorldTransform(pose);
    object->setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT |
                              (trigger ? btCollisionObject::CF_NO_CONTACT_RESPONSE : 0));
    world_.addCollisionObject(object.get());
    statics_.push_back(std::move(object));
  }

  btDefaultCollisionConfiguration config_;
  btCollisionDispatcher dispatcher_;
  btDbvtBroadphase broadphase_;
  btSequentialImpulseConstraintSolver solver_;
  btDiscreteDynamicsWorld world_;
  LayerFilter filter_;
  std::vector<std::unique_ptr<btCollisionShape>> shapes_;
  std::vector<std::unique_ptr<btCollisionObject>> statics_;
  std::vector<std::unique_ptr<btRigidBody>> bodies_;
};

// One physics step of the game, as the frame loop runs it.
void GameStep() {
  sl::Scene& scene = sl::SceneManager::ActiveScene();
  scene.RunPendingStarts();
  sl::Time::deltaTime = sl::Time::fixedDeltaTime;
  scene.FixedUpdate();
  sl::Engine::physicsStep(scene, sl::Time::fixedDeltaTime);
  ++sl::Time::fixedStepCount;
}

void EngineFrame() { sl::Engine::RunFrame(bench::kFrame); }

// Made on first use and torn down by main() before the engine's statics go.
std::unique_ptr<bench::LevelSixMoment> moment;

bench::LevelSixMoment& Moment() {
  if (!moment) {
    moment = std::make_unique<bench::LevelSixMoment>();
    moment->Reach(EngineFrame);
  }
  return *moment;
}

void BM_GamePhysicsStep(benchmark::State& state) {
  Moment();
  for (auto _ : state) GameStep();
  state.counters["asteroids"] = Moment().Describe().asteroids;
}
BENCHMARK(BM_GamePhysicsStep)->Unit(benchmark::kMicrosecond)->Iterations(100);

void BM_BareBulletStep(benchmark::State& state) {
  BareWorld bare(sl::SceneManager::ActiveScene());
  for (auto _ : state) bare.Step();
  state.counters["objects"] = bare.objects();
}
BENCHMARK(BM_BareBulletStep)->Unit(benchmark::kMicrosecond)->Iterations(100);

double ThreadCpuSeconds() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

// The main thread's CPU time, so other programs on the machine count less than in a clock.
template <class Step>
double Time(Step&& step, int steps) {
  const double start = ThreadCpuSeconds();
  for (int i = 0; i < steps; ++i) step();
  return ThreadCpuSeconds() - start;
}

// Alternating rounds from the same moment; the median round ratio shrugs off the odd
// interruption. The bare world is rebuilt from the scene each round, so both step the
// bodies that are there now.
bool ReportRatio() {
  bench::LevelSixMoment& moment = Moment();
  const bench::Moment at = moment.Describe();
  const int rounds = 15, steps = 10;
  std::vector<double> ratios;
  double bareTotal = 0.0, gameTotal = 0.0;
  int bareObjects = 0;
  for (int r = 0; r < rounds; ++r) {
    moment.KeepFlying();
    BareWorld bare(sl::SceneManager::ActiveScene());
    bareObjects = bare.objects();
    bare.Step();  // both have their contacts and pairs in place before timing
    GameStep();
    const double b = Time([&] { bare.Step(); }, steps);
    const double g = Time(GameStep, steps);
    bareTotal += b;
    gameTotal += g;
    ratios.push_back(g / b);
  }
  std::nth_element(ratios.begin(), ratios.begin() + rounds / 2, ratios.end());
  const double ratio = ratios[rounds / 2];
  std::printf("level-six moment: %d asteroids, %d black holes, %d objects; bare world %d "
              "Bullet objects\n",
              at.asteroids, at.blackHoles, at.objects, bareObjects);
  std::printf("game physics step %.3f ms, bare Bullet step %.3f ms (median round ratio below)\n",
              gameTotal / (rounds * steps) * 1e3, bareTotal / (rounds * steps) * 1e3);
  bool ok = bench::Report("game physics step / bare Bullet step at the level-six moment", ratio,
                          "x", "<=", kBound);
  ok &= bench::Report("asteroids in flight at the level-six moment", at.asteroids, "asteroids",
                      ">=", 1200, "%.0f");
  return ok;
}

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  const bool ok = ReportRatio();
  moment.reset();
  return ok ? 0 : 1;
}
