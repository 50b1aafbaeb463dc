#include "platform/physics/bullet/BulletWorld.h"

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Prefetch.h"
#include "platform/core/Transform.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/bullet/BodySettings.h"
#include "platform/physics/bullet/BulletMath.h"
#include "platform/physics/bullet/ObjectPose.h"
#include "platform/physics/bullet/RecordChanges.h"
#include "platform/physics/bullet/ShapeFactory.h"
#include "platform/physics/bullet/WarnOnce.h"

namespace sl {
namespace {

#ifdef STARLIFT_PHYSICS_CROSSCHECK
constexpr bool kCrossCheck = true;
#else
constexpr bool kCrossCheck = false;
#endif

// Bullet's manifold callbacks are process-wide: a manifold that starts touching names its
// world through its objects' records.
BulletWorld* WorldOf(const btPersistentManifold& m) {
  const btCollisionObject* o = m.getBody0();
  if (o->getUserIndex() == kBodyTag) return static_cast<const BodyRecord*>(o->getUserPointer())->world;
  if (o->getUserIndex() == kColliderTag)
    return static_cast<const ColliderRecord*>(o->getUserPointer())->world;
  return nullptr;
}

std::vector<BulletWorld*>& LiveWorlds() {
  static std::vector<BulletWorld*> worlds;
  return worlds;
}

}  // namespace

void BulletWorld::ManifoldStarted(btPersistentManifold* const& m) {
  if (BulletWorld* world = WorldOf(*m)) world->contacts_.Started(*m);
}

// Never looks at the manifold's objects: Bullet ends the contacts it predicted for fast
// bodies only at the next step, when those bodies may be gone. Ours are known by address.
void BulletWorld::ManifoldEnded(btPersistentManifold* const& m) {
  for (BulletWorld* world : LiveWorlds())
    if (world->contacts_.Ended(*m)) return;
}

BulletWorld::BulletWorld()
    : dispatcher_(&config_), world_(&dispatcher_, &broadphase_, &solver_, &config_) {
  world_.setGravity(ToBt(gravity_));
  // Static colliders only move when we move them, and then we refresh their boxes.
  world_.setForceUpdateAllAabbs(false);
  // Hundreds of asteroids move every step: their new pairs are found in one pass over the
  // broadphase trees rather than one search per moved box (a third of a step cheaper).
  broadphase_.m_deferedcollide = true;
  world_.getPairCache()->setOverlapFilterCallback(&layers_);
  gContactStartedCallback = &BulletWorld::ManifoldStarted;
  gContactEndedCallback = &BulletWorld::ManifoldEnded;
  LiveWorlds().push_back(this);
}

BulletWorld::~BulletWorld() {
  for (auto& r : colliders_) {
    RemoveOwnObject(*r);
    r->component->link_.record = nullptr;
  }
  for (auto& b : bodies_) {
    if (b->inWorld) world_.removeRigidBody(b->body.get());
    b->component->link_.record = nullptr;
  }
  steps_.clear();
  bodies_.clear();  // before the colliders: bodies point at the colliders' shapes
  colliders_.clear();
  retiredShapes_.clear();
  std::erase(LiveWorlds(), this);  // what Bullet releases from here on is not ours to hear
}

// ---- registration ----------------------------------------------------------------------

void BulletWorld::Add(Collider& c) {
  auto r = std::make_unique<ColliderRecord>();
  r->component = &c;
  r->owner = &c.gameObject();
  r->world = this;
  r->id = c.id();
  r->index = colliders_.size();
  r->trigger = c.isTrigger;
  r->center = c.center;
  c.link_.record = r.get();
  AddLoose(*r);
  colliders_.push_back(std::move(r));
  Refresh(c);
}

void BulletWorld::Refresh(Collider& c) {
  ColliderRecord& r = *c.link_.record;
  const GameObject& go = c.gameObject();
  r.enabled = c.enabled;
  r.destroyedSeen = go.destroyed();
  r.wanted = c.enabled && !r.destroyedSeen && go.activeInHierarchy();
  Queue(r);
}

void BulletWorld::Remove(Collider& c) {
  ColliderRecord* r = c.link_.record;
  if (r == nullptr) return;
  RemoveOwnObject(*r);
  if (r->inBodyShape) retiredShapes_.push_back(std::move(r->btShape));  // the body still holds it
  Attach(*r, nullptr);
  RemoveLoose(*r);
  if (r->queued) std::erase(queuedColliders_, r);
  sweeps_.Forget(*r);
  size_t i = r->index;
  colliders_[i].swap(colliders_.back());
  colliders_[i]->index = i;
  colliders_.pop_back();
  c.link_.record = nullptr;
}

void BulletWorld::Add(Rigidbody& rb) {
  auto owned = std::make_unique<BodyRecord>();
  BodyRecord& b = *owned;
  b.component = &rb;
  b.owner = &rb.gameObject();
  b.world = this;
  b.id = rb.id();
  b.token = nextToken_;
  nextToken_ = nextToken_ == INT32_MAX ? kNoOwner + 1 : nextToken_ + 1;
  b.index = bodies_.size();
  b.kinematic = rb.isKinematic;
  b.destroyedSeen = rb.gameObject().destroyed();
  b.wanted = !b.destroyedSeen;

  btRigidBody::btRigidBodyConstructionInfo info(0.0f, nullptr, &emptyShape_);
  b.body = std::make_unique<btRigidBody>(info);
  btRigidBody& body = *b.body;
  body.setUserIndex(kBodyTag);
  body.setUserPointer(&b);
  body.setFlags(body.getFlags() | BT_DISABLE_WORLD_GRAVITY);
  const Pose pose = WorldPose(rb.gameObject());
  steps_.emplace_back(b, rb, *b.owner, body, pose);
  btTransform t = MakeBtTransform(pose.position, pose.rotation);
  body.setWorldTransform(t);
  body.setInterpolationWorldTransform(t);
  ApplyMass(b);
  ApplyDamping(b, dampingStep_);
  ApplyGravity(b, gravity_);
  body.setLinearVelocity(ToBt(rb.velocity_));
  body.setAngularVelocity(ToBt(rb.angularVelocity_));
  if (!b.kinematic) body.applyCentralForce(ToBt(rb.pendingForce_));
  rb.pendingForce_ = Vector3(0.0f);

  rb.link_.record = &b;
  bodies_.push_back(std::move(owned));
  Queue(b);
  // Colliders below that were static (or on a farther body) now ride on this one.
  for (Collider* c : rb.gameObject().GetComponentsInChildren<Collider>(true)) {
    ColliderRecord* r = c->link_.record;
    if (r == nullptr || r->world != this) continue;
    r->attachmentDirty = true;
    Queue(*r);
  }
}

void BulletWorld::Remove(Rigidbody& rb) {
  BodyRecord* b = rb.link_.record;
  if (b == nullptr) return;
  rb.velocity_ = FromBt(b->body->getLinearVelocity());
  rb.angularVelocity_ = FromBt(b->body->getAngularVelocity());
  if (b->inWorld) world_.removeRigidBody(b->body.get());
  // Its colliders find their new owner at the next flush (the hierarchy may be mid
  // teardown now); until then they are out of the simulation.
  for (ColliderRecord* r = b->firstAttached; r != nullptr;) {
    ColliderRecord* next = r->nextAttached;
    r->nextAttached = nullptr;
    RemoveOwnObject(*r);
    r->body = nullptr;
    AddLoose(*r);
    r->inBodyShape = false;
    r->attachmentDirty = true;
    Queue(*r);
    r = next;
  }
  b->firstAttached = nullptr;
  if (b->queued) std::erase(queuedBodies_, b);
  size_t i = b->index;
  bodies_[i].swap(bodies_.back());
  std::swap(steps_[i], steps_.back());
  bodies_[i]->index = i;
  bodies_.pop_back();
  steps_.pop_back();
  rb.link_.record = nullptr;
}

void BulletWorld::Queue(ColliderRecord& r) {
  if (r.queued) return;
  r.queued = true;
  Unplain(r.body);
  queuedColliders_.push_back(&r);
}

void BulletWorld::Queue(BodyRecord& b) {
  if (b.queued) return;
  b.queued = true;
  Unplain(&b);
  queuedBodies_.push_back(&b);
}

void BulletWorld::Attach(ColliderRecord& r, BodyRecord* body) {
  if (r.body == body) return;
  Unplain(r.body);
  Unplain(body);
  if (r.body != nullptr) {
    ColliderRecord** link = &r.body->firstAttached;
    while (*link != nullptr && *link != &r) link = &(*link)->nextAttached;
    if (*link == &r) *link = r.nextAttached;
    r.nextAttached = nullptr;
    std::erase(r.body->solids, &r);
    if (r.inBodyShape) Queue(*r.body);
    r.inBodyShape = false;
  }
  RemoveOwnObject(r);  // its groups depend on the owner
  if (r.body == nullptr) RemoveLoose(r);
  r.body = body;
  if (body == nullptr) AddLoose(r);
  if (body != nullptr) {
    ColliderRecord** link = &body->firstAttached;
    while (*link != nullptr && (*link)->id < r.id) link = &(*link)->nextAttached;
    r.nextAttached = *link;
    *link = &r;
  }
}

void BulletWorld::AddLoose(ColliderRecord& r) {
  if (r.looseIndex != kNotLoose) return;
  r.looseIndex = loose_.size();
  loose_.push_back(&r);
}

void BulletWorld::RemoveLoose(ColliderRecord& r) {
  if (r.looseIndex == kNotLoose) return;
  loose_[r.looseIndex] = loose_.back();
  loose_[r.looseIndex]->looseIndex = r.looseIndex;
  loose_.pop_back();
  r.looseIndex = kNotLoose;
}

BodyRecord* BulletWorld::FindBody(const Collider& c) {
  for (const GameObject* go = &c.gameObject(); go != nullptr; go = go->parent())
    if (Rigidbody* rb = go->GetComponent<Rigidbody>())
      if (BodyRecord* b = rb->link_.record; b != nullptr && b->world == this) return b;
  return nullptr;
}

// ---- the step ----------------------------------------------------------------------------

void BulletWorld::Step(float dt) {
  if (!(dt > 0.0f) || !std::isfinite(dt)) return;
  if (dt != dampingStep_) {
    dampingStep_ = dt;
    for (auto& b : bodies_) ApplyDamping(*b, dampingStep_);
  }
  sweeps_.Clear();
  PollColliders();
  PollBodies();
  Flush();
  sweeps_.Run(world_, contacts_, dt);
  world_.stepSimulation(dt, 0, dt);  // exactly one internal step of dt
  ReadBack();
  contacts_.DeliverBegins();
}

// Anything changed is queued for the flush, which re-reads all of it; an unchanged static
// or trigger collider only follows its transform.
void BulletWorld::PollCollider(ColliderRecord& r) {
  if (r.queued) return;
  if (ColliderChange(r) != nullptr) {
    Queue(r);
    return;
  }
  if (r.wanted && r.objectInWorld) SyncOwnObject(r);
}

// The per-step passes below touch a thousand records, components and objects spread over
// memory; each asks for those of the entries a few places ahead before it needs them.
void BulletWorld::PollColliders() {
  const size_t n = loose_.size();
  for (size_t i = 0; i < n; ++i) {
    if (i + 2 * kPrefetchAhead < n) PrefetchFront(loose_[i + 2 * kPrefetchAhead], kColliderPollLines);
    if (i + kPrefetchAhead < n) {
      const ColliderRecord& ahead = *loose_[i + kPrefetchAhead];
      Prefetch(ahead.component);
      ahead.owner->PrefetchPassFields();
    }
    PollCollider(*loose_[i]);
  }
}

// Plain bodies take the short path of their step entries (BodyStep); the components and
// objects a few entries ahead are asked for before they are needed.
void BulletWorld::PollBodies() {
  const size_t n = steps_.size();
  for (size_t i = 0; i < n; ++i) {
    if (i + kPrefetchAhead < n) {
      const BodyStep& ahead = steps_[i + kPrefetchAhead];
      PrefetchFront(ahead.component);
      PrefetchFront(ahead.collider());  // none unless plain
      ahead.owner->PrefetchPassFields();
      // Whether a turn may be kept from Bullet (most are: moved bodies are few).
      Prefetch(&ahead.body->getAngularVelocity());
    }
    BodyStep& step = steps_[i];
    if constexpr (kCrossCheck) {
      if (CrossCheckedPoll(step)) continue;
    } else if (step.Poll()) {
      continue;
    }
    PollBody(*step.record);
    step.Refresh(*step.record);
  }
}

// A body's colliders are looked at together with it, while its object is at hand.
void BulletWorld::PollBody(BodyRecord& b) {
  for (ColliderRecord* r = b.firstAttached; r != nullptr; r = r->nextAttached) PollCollider(*r);
  if (b.queued) return;
  if (BodyRebuildChange(b) != nullptr) {
    Queue(b);
    return;
  }
  if (BodyMassChange(b) != nullptr) {
    ApplyMass(b);
    ApplyGravity(b, gravity_);
  }
  if (BodyDampingChange(b) != nullptr) ApplyDamping(b, dampingStep_);
  if (b.inWorld) SyncBody(b);
}

void BulletWorld::Flush() {
  // A body that turned kinematic or dynamic regroups the triggers riding on it.
  for (BodyRecord* b : queuedBodies_) {
    if (b->component->isKinematic == b->kinematic) continue;
    b->kinematic = b->component->isKinematic;
    for (ColliderRecord* r = b->firstAttached; r != nullptr; r = r->nextAttached) Queue(*r);
  }
  // Then colliders: they decide which bodies need a new shape.
  for (size_t i = 0; i < queuedColliders_.size(); ++i) ApplyCollider(*queuedColliders_[i]);
  queuedColliders_.clear();
  for (size_t i = 0; i < queuedBodies_.size(); ++i) {
    ApplyBody(*queuedBodies_[i]);
    steps_[queuedBodies_[i]->index].Refresh(*queuedBodies_[i]);
  }
  queuedBodies_.clear();
  retiredShapes_.clear();
}

void BulletWorld::ApplyCollider(ColliderRecord& r) {
  r.queued = false;
  const Collider& c = *r.component;
  const GameObject& go = c.gameObject();
  r.enabled = c.enabled;
  r.destroyedSeen = go.destroyed();
  r.wanted = c.enabled && !r.destroyedSeen && go.activeInHierarchy();
  if (r.attachmentDirty || go.parent() != r.parentSeen) {
    r.attachmentDirty = false;
    r.parentSeen = go.parent();
    Attach(r, FindBody(c));
  }

  r.rawShape = c.ScaledShape(WorldScale(go));
  ColliderShape shape = r.rawShape;
  if (!shape.Sanitize()) WarnOnce(r.warned, c, "has a size that is not a positive number");
  bool rebuilt = false;
  if (!r.btShape || !(shape == r.shape)) {
    RemoveOwnObject(r);  // Bullet must not keep a proxy of the old shape
    if (r.inBodyShape) {
      retiredShapes_.push_back(std::move(r.btShape));  // the body lets go in this flush
      Queue(*r.body);
    }
    r.shape = shape;
    r.btShape = MakeBulletShape(shape);
    rebuilt = true;
  }
  r.trigger = c.isTrigger;
  r.center = c.center;
  if (const int layer = PhysicsLayer(go.layer); layer != r.layer) {
    RemoveOwnObject(r);  // placed anew, so its pairs are made under the new layer
    r.layer = layer;
  }

  bool solid = r.wanted && r.body != nullptr && !r.trigger;
  if (r.body != nullptr) {
    r.onBodyObject = &go == &r.body->component->gameObject();
    btTransform relative = RelativeToBody(r);
    if (solid != r.inBodyShape || (solid && !(relative == r.localToBody))) Queue(*r.body);
    r.localToBody = relative;
  }
  if (r.wanted && !solid)
    PlaceOwnObject(r, rebuilt);
  else
    RemoveOwnObject(r);
}

void BulletWorld::ApplyBody(BodyRecord& b) {
  b.queued = false;
  btRigidBody& body = *b.body;
  b.destroyedSeen = b.component->gameObject().destroyed();
  b.wanted = !b.destroyedSeen;
  b.layer = PhysicsLayer(b.owner->layer);  // the body leaves the world below and comes back
  bool wasInWorld = b.inWorld;
  btTransform from = body.getWorldTransform();
  if (b.inWorld) {
    world_.removeRigidBody(&body);
    b.inWorld = false;
  }

  b.solids.clear();
  for (ColliderRecord* r = b.firstAttached; r != nullptr; r = r->nextAttached) {
    r->inBodyShape = r->wanted && !r->trigger && r->btShape != nullptr;
    if (r->inBodyShape) b.solids.push_back(r);
  }
  std::unique_ptr<btCompoundShape> compound;
  btCollisionShape* shape = &emptyShape_;
  if (b.solids.size() == 1 && IsIdentity(b.solids.front()->localToBody)) {
    shape = b.solids.front()->btShape.get();  // the fast common case: no compound
  } else if (!b.solids.empty()) {
    compound = std::make_unique<btCompoundShape>(b.solids.size() > 8,
                                                 static_cast<int>(b.solids.size()));
    for (ColliderRecord* r : b.solids) compound->addChildShape(r->localToBody, r->btShape.get());
    shape = compound.get();
  }
  body.setCollisionShape(shape);
  b.compound = std::move(compound);
  if (!b.wanted) return;

  ApplyMass(b);
  ApplyGravity(b, gravity_);
  ApplyDamping(b, dampingStep_);
  Pose pose = WorldPose(b.component->gameObject());
  if (Finite(pose)) {
    btTransform t = MakeBtTransform(pose.position, pose.rotation);
    if (b.kinematic && wasInWorld) sweeps_.AddBody(b, from, t);
    body.setWorldTransform(t);
    body.setInterpolationWorldTransform(t);
    steps_[b.index].PlacedAt(pose);
  } else {
    WarnOnce(b.warned, *b.component, "has a position or rotation that is not a number");
  }
  bool collides = !b.solids.empty();  // all-trigger bodies still move, their triggers report
  int group = collides ? (b.kinematic ? kKinematicGroup : kDynamicGroup) : 0;
  LayerRules::Stamp(body, b.layer, &b);
  world_.addRigidBody(&body, group, collides ? kAllGroups : 0);
  body.forceActivationState(DISABLE_DEACTIVATION);
  b.inWorld = true;
}

void BulletWorld::SetGravity(const Vector3& g) {
  gravity_ = g;
  world_.setGravity(ToBt(g));
  for (auto& b : bodies_) ApplyGravity(*b, gravity_);
}

void BulletWorld::SyncBody(BodyRecord& b) {
  btRigidBody& body = *b.body;
  BodyStep& step = steps_[b.index];
  Pose pose = WorldPose(*b.owner);
  if (!(pose == step.lastPose())) {
    if (!Finite(pose)) {
      WarnOnce(b.warned, *b.component, "has a position or rotation that is not a number");
    } else {
      btTransform t = MakeBtTransform(pose.position, pose.rotation);
      if (b.kinematic) {
        // Bullet derives the kinematic velocity from the old and new transforms.
        sweeps_.AddBody(b, body.getWorldTransform(), t);
        body.setWorldTransform(t);
      } else {
        // Moved by the game: teleport, keeping the velocity.
        body.setWorldTransform(t);
        body.setInterpolationWorldTransform(t);
      }
      step.PlacedAt(pose);
    }
  }
}

void BulletWorld::ReadBack() {
  const size_t n = steps_.size();
  for (size_t i = 0; i < n; ++i) {
    if (i + kPrefetchAhead < n) {
      const BodyStep& ahead = steps_[i + kPrefetchAhead];
      ahead.owner->PrefetchPassFields();
      Prefetch(&ahead.body->getWorldTransform());
    }
    if (steps_[i].readBack()) steps_[i].ReadBack();
  }
}

void BulletWorld::AddForce(BodyRecord& b, const Vector3& force, ForceMode mode) {
  // The component decides, not the last flush: fields set since then count already.
  const Rigidbody& rb = *b.component;
  if (rb.isKinematic) return;
  if (mode == ForceMode::Impulse)
    b.body->setLinearVelocity(b.body->getLinearVelocity() + ToBt(force / SafeMass(rb.mass)));
  else
    b.body->applyCentralForce(ToBt(force));
}

int BulletWorld::colliderCount() const {
  int n = 0;
  for (const auto& r : colliders_)
    n += ((r->inBodyShape && r->body->inWorld) || r->objectInWorld) ? 1 : 0;
  return n;
}

int BulletWorld::bodyCount() const {
  int n = 0;
  for (const auto& b : bodies_) n += b->inWorld ? 1 : 0;
  return n;
}

}  // namespace sl
