#include "platform/physics/bullet/BulletWorld.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Prefetch.h"
#include "platform/core/Transform.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/physics/bullet/BulletMath.h"
#include "platform/physics/bullet/ObjectPose.h"
#include "platform/physics/bullet/ShapeFactory.h"
#include "platform/physics/bullet/SweepHits.h"

namespace sl {
namespace {

bool IsIdentity(const btTransform& t) {
  return t.getOrigin().isZero() && t.getBasis() == btMatrix3x3::getIdentity();
}

// Bullet damps by (1 - d)^dt per step; we want the velocity divided by (1 + drag * dt).
float BulletDamping(float drag, float dt) {
  if (!(drag > 0.0f) || !std::isfinite(drag) || !(dt > 0.0f)) return 0.0f;
  float perStep = 1.0f / (1.0f + drag * dt);
  return std::clamp(1.0f - std::pow(perStep, 1.0f / dt), 0.0f, 1.0f);
}

constexpr float kMinMass = 1e-6f;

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

bool BulletWorld::PairFilter::needBroadphaseCollision(btBroadphaseProxy* a,
                                                      btBroadphaseProxy* b) const {
  if ((a->m_collisionFilterGroup & b->m_collisionFilterMask) == 0 ||
      (b->m_collisionFilterGroup & a->m_collisionFilterMask) == 0)
    return false;
  // Read from the objects themselves (see Placed): this runs for every candidate pair of a
  // thousand moving asteroids, and a look into the records would cost a load each time.
  const auto* objectA = static_cast<const btCollisionObject*>(a->m_clientObject);
  const auto* objectB = static_cast<const btCollisionObject*>(b->m_clientObject);
  // Layers that pass through each other never become a pair: no contact work at all.
  if (!world->allLayersTouch_ &&
      !world->LayersTouch(objectA->getUserIndex2(), objectB->getUserIndex2()))
    return false;
  // A body's own colliders never touch each other.
  const int ownerA = objectA->getUserIndex3();
  return ownerA == kNoOwner || ownerA != objectB->getUserIndex3();
}

void BulletWorld::Placed(btCollisionObject& object, int layer, const BodyRecord* owner) {
  object.setUserIndex2(layer);
  object.setUserIndex3(owner != nullptr ? owner->token : kNoOwner);
}

BulletWorld::BulletWorld()
    : dispatcher_(&config_), world_(&dispatcher_, &broadphase_, &solver_, &config_) {
  layerMasks_.fill(~0u);
  world_.setGravity(ToBt(gravity_));
  // Static colliders only move when we move them, and then we refresh their boxes.
  world_.setForceUpdateAllAabbs(false);
  // Hundreds of asteroids move every step: their new pairs are found in one pass over the
  // broadphase trees rather than one search per moved box (a third of a step cheaper).
  broadphase_.m_deferedcollide = true;
  world_.getPairCache()->setOverlapFilterCallback(&filter_);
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

void BulletWorld::IgnoreLayerCollision(int a, int b, bool ignore) {
  const auto la = static_cast<size_t>(PhysicsLayer(a)), lb = static_cast<size_t>(PhysicsLayer(b));
  if (ignore) {
    layerMasks_[la] &= ~(1u << lb);
    layerMasks_[lb] &= ~(1u << la);
  } else {
    layerMasks_[la] |= 1u << lb;
    layerMasks_[lb] |= 1u << la;
  }
  allLayersTouch_ = std::all_of(layerMasks_.begin(), layerMasks_.end(), [](uint32_t m) { return m == ~0u; });
}

void BulletWorld::WarnOnce(bool& warned, const Component& c, const char* what) {
  if (warned) return;
  warned = true;
  Log::Warning(std::string("Physics: ") + c.TypeName() + " on '" + c.gameObject().path() + "' " +
               what);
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
  for (Sweep& s : sweeps_)
    if (s.collider == r) s.collider = nullptr;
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
  BodyStep& step = steps_.emplace_back();
  step.record = &b;
  step.component = &rb;
  step.owner = b.owner;
  step.body = b.body.get();
  step.lastPose = WorldPose(rb.gameObject());
  btTransform t = MakeBtTransform(step.lastPose.position, step.lastPose.rotation);
  body.setWorldTransform(t);
  body.setInterpolationWorldTransform(t);
  ApplyMass(b);
  ApplyDamping(b);
  ApplyGravity(b);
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
    for (auto& b : bodies_) ApplyDamping(*b);
  }
  sweeps_.clear();
  PollColliders();
  PollBodies();
  Flush();
  RunSweeps(dt);
  world_.stepSimulation(dt, 0, dt);  // exactly one internal step of dt
  ReadBack();
  contacts_.DeliverBegins();
}

// Anything changed is queued for the flush, which re-reads all of it; an unchanged static
// or trigger collider only follows its transform.
void BulletWorld::PollCollider(ColliderRecord& r) {
  if (r.queued) return;
  const Collider& c = *r.component;
  const GameObject& go = *r.owner;
  if (c.enabled != r.enabled || go.destroyed() != r.destroyedSeen || go.parent() != r.parentSeen ||
      PhysicsLayer(go.layer) != r.layer) {
    Queue(r);
    return;
  }
  if (!r.wanted) return;
  if (c.isTrigger != r.trigger || c.center != r.center ||
      !(c.ScaledShape(WorldScale(go)) == r.rawShape) ||
      (r.body != nullptr && !r.onBodyObject && !(RelativeToBody(r) == r.localToBody))) {
    Queue(r);
    return;
  }
  if (r.objectInWorld) SyncOwnObject(r);
}

// The per-step passes below touch a thousand records, components and objects spread over
// memory; each asks for those of the entries a few places ahead before it needs them.
void BulletWorld::PollColliders() {
  const size_t n = loose_.size();
  for (size_t i = 0; i < n; ++i) {
    if (i + 2 * kPrefetchAhead < n) PrefetchFront(loose_[i + 2 * kPrefetchAhead]);
    if (i + kPrefetchAhead < n) {
      const ColliderRecord& ahead = *loose_[i + kPrefetchAhead];
      Prefetch(ahead.component);
      ahead.owner->PrefetchPassFields();
    }
    PollCollider(*loose_[i]);
  }
}

// Plain bodies are checked from their step entries; the components and objects a few
// entries ahead are asked for before they are needed.
void BulletWorld::PollBodies() {
  const size_t n = steps_.size();
  for (size_t i = 0; i < n; ++i) {
    if (i + kPrefetchAhead < n) {
      const BodyStep& ahead = steps_[i + kPrefetchAhead];
      PrefetchFront(ahead.component);
      PrefetchFront(ahead.collider);  // none unless plain
      ahead.owner->PrefetchPassFields();
      // Whether a turn may be kept from Bullet (most are: moved bodies are few).
      Prefetch(&ahead.body->getAngularVelocity());
    }
    BodyStep& step = steps_[i];
    if (step.plain && PollPlain(step)) continue;
    PollBody(*step.record);
    RefreshStep(*step.record);
  }
}

// A plain body whose components still match the copies in its entry: at most its pose has
// changed, and that is all there is to carry over. False sends it down the general path
// (which also says what is wrong with a pose that is not a number).
bool BulletWorld::PollPlain(BodyStep& s) {
  const GameObject& go = *s.owner;
  const Rigidbody& rb = *s.component;
  const Collider& c = *s.collider;
  if (go.destroyed() || go.parent() != nullptr || PhysicsLayer(go.layer) != s.layer) return false;
  if (!c.enabled || c.isTrigger || c.center != s.center) return false;
  if (rb.isKinematic || rb.mass != s.mass || rb.useGravity != s.gravity || rb.drag != s.drag ||
      rb.angularDrag != s.angularDrag)
    return false;
  const Transform& t = go.transform();
  if (s.ball != nullptr) {
    if (s.ball->radius != s.radius || t.localScale != s.scale) return false;
  } else if (!(c.ScaledShape(t.localScale) == s.shape)) {
    return false;
  }
  const Pose pose{t.localPosition, t.localRotation};
  if (pose == s.lastPose) return true;
  if (!Finite(pose)) return false;
  if (s.ball != nullptr && pose.position == s.lastPose.position &&
      s.body->getAngularVelocity().isZero()) {
    // Only turned, and a centred ball without spin: Bullet need not hear of it.
    if (!s.turnKept) s.bulletTurn = s.lastPose.rotation;
    s.turnKept = true;
    s.lastPose = pose;
    return true;
  }
  // Moved by the game: teleport, keeping the velocity.
  PlaceBoth(*s.body, pose.position, pose.rotation);
  s.turnKept = false;
  s.lastPose = pose;
  return true;
}

// A body's colliders are looked at together with it, while its object is at hand.
void BulletWorld::PollBody(BodyRecord& b) {
  for (ColliderRecord* r = b.firstAttached; r != nullptr; r = r->nextAttached) PollCollider(*r);
  if (b.queued) return;
  const Rigidbody& rb = *b.component;
  if (b.owner->destroyed() != b.destroyedSeen || rb.isKinematic != b.kinematic ||
      PhysicsLayer(b.owner->layer) != b.layer) {
    Queue(b);
    return;
  }
  if (rb.mass != b.mass || rb.useGravity != b.gravity) {
    ApplyMass(b);
    ApplyGravity(b);
  }
  if (rb.drag != b.drag || rb.angularDrag != b.angularDrag) ApplyDamping(b);
  if (b.inWorld) SyncBody(b);
}

void BulletWorld::RefreshStep(BodyRecord& b) {
  BodyStep& s = steps_[b.index];
  s.readBack = b.inWorld && !b.kinematic;
  const ColliderRecord* r = b.firstAttached;
  s.plain = s.readBack && !b.queued && !b.destroyedSeen && b.owner->parent() == nullptr &&
            r != nullptr && r->nextAttached == nullptr && !r->queued && r->wanted &&
            r->inBodyShape && !r->trigger && r->onBodyObject && !r->objectInWorld &&
            r->parentSeen == nullptr && r->layer == b.layer;
  s.ball = nullptr;
  s.collider = nullptr;  // only a plain body's, which the poll asks for ahead
  if (s.plain) {
    s.collider = r->component;
    s.center = r->center;
    s.shape = r->rawShape;
    if (IsIdentity(r->localToBody)) s.ball = dynamic_cast<const SphereCollider*>(r->component);
    if (s.ball != nullptr) {
      s.radius = s.ball->radius;
      s.scale = b.owner->transform().localScale;
    }
  }
  if (s.turnKept && s.ball == nullptr) {
    // What it is now may care how it is turned: Bullet gets the game's rotation back.
    if (b.inWorld)
      PlaceBoth(*b.body, s.lastPose.position, s.lastPose.rotation);
    s.turnKept = false;
  }
  if (!s.plain) return;
  s.mass = b.mass;
  s.drag = b.drag;
  s.angularDrag = b.angularDrag;
  s.layer = b.layer;
  s.gravity = b.gravity;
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
    RefreshStep(*queuedBodies_[i]);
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

void BulletWorld::PlaceOwnObject(ColliderRecord& r, bool rebuilt) {
  if (!r.ownObject) {
    r.ownObject = std::make_unique<btCollisionObject>();
    r.ownObject->setUserIndex(kColliderTag);
    r.ownObject->setUserPointer(&r);
  }
  btCollisionObject& object = *r.ownObject;
  int group = kStaticGroup;
  int mask = kDynamicGroup | kKinematicGroup;
  int flags = btCollisionObject::CF_STATIC_OBJECT;
  int activation = ISLAND_SLEEPING;
  if (r.body != nullptr) {  // a trigger riding on a body
    group = r.body->kinematic ? kKinematicGroup : kDynamicGroup;
    mask = kAllGroups;
    flags = btCollisionObject::CF_KINEMATIC_OBJECT;
    activation = DISABLE_DEACTIVATION;
  }
  if (r.trigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;

  if (r.objectInWorld) {
    const btBroadphaseProxy* proxy = object.getBroadphaseHandle();
    bool same = !rebuilt && object.getCollisionFlags() == flags &&
                proxy->m_collisionFilterGroup == group && proxy->m_collisionFilterMask == mask;
    if (!same) RemoveOwnObject(r);
  }
  object.setCollisionShape(r.btShape.get());
  object.setCollisionFlags(flags);
  object.forceActivationState(activation);
  Pose pose = WorldPose(r.component->gameObject());
  if (Finite(pose)) {
    btTransform t = ColliderWorld(r, pose);
    object.setWorldTransform(t);
    object.setInterpolationWorldTransform(t);
    r.lastPose = pose;
  } else {
    WarnOnce(r.warned, *r.component, "has a position or rotation that is not a number");
  }
  Placed(object, r.layer, r.body);
  if (!r.objectInWorld) {
    world_.addCollisionObject(&object, group, mask);
    r.objectInWorld = true;
  } else {
    world_.updateSingleAabb(&object);
  }
}

void BulletWorld::RemoveOwnObject(ColliderRecord& r) {
  if (!r.objectInWorld) return;
  world_.removeCollisionObject(r.ownObject.get());
  r.objectInWorld = false;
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
  ApplyGravity(b);
  ApplyDamping(b);
  Pose pose = WorldPose(b.component->gameObject());
  if (Finite(pose)) {
    btTransform t = MakeBtTransform(pose.position, pose.rotation);
    if (b.kinematic && wasInWorld) SweepKinematic(b, from, t);
    body.setWorldTransform(t);
    body.setInterpolationWorldTransform(t);
    steps_[b.index].lastPose = pose;
    steps_[b.index].turnKept = false;
  } else {
    WarnOnce(b.warned, *b.component, "has a position or rotation that is not a number");
  }
  bool collides = !b.solids.empty();  // all-trigger bodies still move, their triggers report
  int group = collides ? (b.kinematic ? kKinematicGroup : kDynamicGroup) : 0;
  Placed(body, b.layer, &b);
  world_.addRigidBody(&body, group, collides ? kAllGroups : 0);
  body.forceActivationState(DISABLE_DEACTIVATION);
  b.inWorld = true;
}

void BulletWorld::ApplyMass(BodyRecord& b) {
  const Rigidbody& rb = *b.component;
  btRigidBody& body = *b.body;
  b.mass = rb.mass;
  int flags = body.getCollisionFlags() &
              ~(btCollisionObject::CF_STATIC_OBJECT | btCollisionObject::CF_KINEMATIC_OBJECT);
  if (b.kinematic) {
    body.setMassProps(0.0f, btVector3(0, 0, 0));
    flags |= btCollisionObject::CF_KINEMATIC_OBJECT;  // and not static, so it stays awake
    body.setCcdMotionThreshold(0.0f);
  } else {
    float mass = SafeMass(rb.mass);
    if (mass != rb.mass) WarnOnce(b.warned, rb, "has a mass that is not a positive number");
    btVector3 inertia(0.4f * mass, 0.4f * mass, 0.4f * mass);
    float thinnest = 0.0f;
    if (!b.solids.empty()) {
      body.getCollisionShape()->calculateLocalInertia(mass, inertia);
      thinnest = b.solids.front()->shape.Thickness();
      for (const ColliderRecord* r : b.solids) thinnest = std::min(thinnest, r->shape.Thickness());
    }
    body.setMassProps(mass, inertia);
    // A body that moves more than its own thickness in a step is swept, so a fast
    // asteroid cannot jump over the rocket.
    body.setCcdMotionThreshold(thinnest);
    body.setCcdSweptSphereRadius(thinnest * 0.9f);
  }
  body.setCollisionFlags(flags);
  body.updateInertiaTensor();
}

void BulletWorld::ApplyDamping(BodyRecord& b) {
  const Rigidbody& rb = *b.component;
  b.drag = rb.drag;
  b.angularDrag = rb.angularDrag;
  b.body->setDamping(BulletDamping(rb.drag, dampingStep_), BulletDamping(rb.angularDrag, dampingStep_));
}

void BulletWorld::ApplyGravity(BodyRecord& b) {
  b.gravity = b.component->useGravity;
  b.body->setGravity(b.gravity && !b.kinematic ? ToBt(gravity_) : btVector3(0, 0, 0));
}

void BulletWorld::SetGravity(const Vector3& g) {
  gravity_ = g;
  world_.setGravity(ToBt(g));
  for (auto& b : bodies_) ApplyGravity(*b);
}

void BulletWorld::SyncBody(BodyRecord& b) {
  btRigidBody& body = *b.body;
  Pose& lastPose = steps_[b.index].lastPose;
  Pose pose = WorldPose(*b.owner);
  if (!(pose == lastPose)) {
    if (!Finite(pose)) {
      WarnOnce(b.warned, *b.component, "has a position or rotation that is not a number");
    } else {
      btTransform t = MakeBtTransform(pose.position, pose.rotation);
      if (b.kinematic) {
        // Bullet derives the kinematic velocity from the old and new transforms.
        SweepKinematic(b, body.getWorldTransform(), t);
        body.setWorldTransform(t);
      } else {
        // Moved by the game: teleport, keeping the velocity.
        body.setWorldTransform(t);
        body.setInterpolationWorldTransform(t);
      }
      lastPose = pose;
      steps_[b.index].turnKept = false;
    }
  }
}

void BulletWorld::SweepKinematic(const BodyRecord& b, const btTransform& from,
                                 const btTransform& to) {
  float distance = (to.getOrigin() - from.getOrigin()).length();
  for (const ColliderRecord* r : b.solids)
    if (distance > r->shape.Thickness())
      sweeps_.push_back(Sweep{r, from * r->localToBody, to * r->localToBody});
}

void BulletWorld::SyncOwnObject(ColliderRecord& r) {
  Pose pose = WorldPose(*r.owner);
  if (pose == r.lastPose) return;
  if (!Finite(pose)) {
    WarnOnce(r.warned, *r.component, "has a position or rotation that is not a number");
    return;
  }
  btCollisionObject& object = *r.ownObject;
  btTransform t = ColliderWorld(r, pose);
  if (r.body != nullptr && r.body->kinematic &&
      (t.getOrigin() - object.getWorldTransform().getOrigin()).length() > r.shape.Thickness())
    sweeps_.push_back(Sweep{&r, object.getWorldTransform(), t});
  object.setWorldTransform(t);
  if (r.body == nullptr) world_.updateSingleAabb(&object);  // moving ones refresh themselves
  r.lastPose = pose;
}

void BulletWorld::RunSweeps(float dt) {
  for (const Sweep& sweep : sweeps_) {
    if (sweep.collider == nullptr) continue;
    SweepHits hits(*sweep.collider);
    world_.convexSweepTest(sweep.collider->btShape.get(), sweep.from, sweep.to, hits, 0.0f);
    btVector3 velocity = (sweep.to.getOrigin() - sweep.from.getOrigin()) / dt;
    for (const auto& [other, point] : hits.hits())
      contacts_.Swept(*sweep.collider, *other, point, velocity);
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
    BodyStep& step = steps_[i];
    if (!step.readBack) continue;
    const btTransform& t = step.body->getWorldTransform();
    Vector3 position = FromBt(t.getOrigin());
    GameObject& go = *step.owner;
    Transform& transform = go.transform();
    if (step.turnKept) {  // a plain root: its rotation is the game's
      transform.localPosition = position;
      if (!step.body->getAngularVelocity().isZero()) {
        // Knocked into a spin in this step: the game's rotation takes Bullet's turn of it.
        const Quaternion now = FromBt(t.getRotation());
        transform.localRotation =
            glm::normalize(now * glm::inverse(step.bulletTurn) * transform.localRotation);
        step.bulletTurn = now;
      }
      step.lastPose = Pose{position, transform.localRotation};
      continue;
    }
    Quaternion rotation = FromBt(t.getRotation());
    if (go.parent() == nullptr) {
      transform.localPosition = position;
      transform.localRotation = rotation;
      step.lastPose = Pose{position, rotation};
    } else {
      transform.SetPosition(position);
      transform.SetRotation(rotation);
      step.lastPose = WorldPose(go);
    }
  }
}

btTransform BulletWorld::ColliderWorld(const ColliderRecord& r, const Pose& objectPose) const {
  const GameObject& go = *r.owner;
  Vector3 offset = objectPose.rotation * (r.component->center * WorldScale(go));
  return MakeBtTransform(objectPose.position + offset, objectPose.rotation);
}

btTransform BulletWorld::RelativeToBody(const ColliderRecord& r) const {
  const GameObject& go = r.component->gameObject();
  Vector3 offset = r.component->center * WorldScale(go);
  const GameObject& bodyObject = r.body->component->gameObject();
  if (&go == &bodyObject) return btTransform(btQuaternion::getIdentity(), ToBt(offset));
  Pose body = WorldPose(bodyObject);
  Pose mine = WorldPose(go);
  Quaternion toBody = glm::inverse(body.rotation);
  Vector3 worldCenter = mine.position + mine.rotation * offset;
  return MakeBtTransform(toBody * (worldCenter - body.position), toBody * mine.rotation);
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

float BulletWorld::SafeMass(float mass) {
  if (std::isfinite(mass) && mass >= kMinMass) return mass;
  return std::isfinite(mass) && mass > 0.0f ? kMinMass : 1.0f;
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
