#pragma once
// What the physics world keeps per body and per collider (private to the physics module).
// A body is one btRigidBody whose shape holds its solid colliders (the shape itself for a
// single collider at the body's origin, else a compound). Static colliders and triggers
// get a btCollisionObject of their own, so a trigger never pushes anything.
#include <btBulletDynamicsCommon.h>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/core/Math.h"
#include "platform/core/Prefetch.h"
#include "platform/physics/ColliderShape.h"

namespace sl {

class BulletWorld;
class Collider;
class Component;
class GameObject;
class Rigidbody;
struct BodyRecord;

// btCollisionObject::getUserIndex() tells which record its user pointer is.
inline constexpr int kBodyTag = 1;
inline constexpr int kColliderTag = 2;

// Broadphase groups: static colliders never pair with each other.
inline constexpr int kDynamicGroup = 1;
inline constexpr int kStaticGroup = 2;
inline constexpr int kKinematicGroup = 4;
inline constexpr int kAllGroups = -1;

inline constexpr size_t kNotLoose = static_cast<size_t>(-1);
/// A body's token for a static collider, which rides on none.
inline constexpr int kNoOwner = 0;

/// A GameObject's layer as the physics world uses it: 0 to 31, anything else 0.
inline int PhysicsLayer(int layer) { return layer >= 0 && layer < 32 ? layer : 0; }

/// A world pose as the transform reports it, compared exactly to spot moves.
struct Pose {
  Vector3 position{0.0f};
  Quaternion rotation{1.0f, 0.0f, 0.0f, 0.0f};
  bool operator==(const Pose&) const = default;
};

// Records are read on every step; the fields that are, come first and together.
struct ColliderRecord {
  Collider* component = nullptr;
  GameObject* owner = nullptr;  // the component's object, which outlives it
  BodyRecord* body = nullptr;   // the body it rides on, or none (static)
  ColliderRecord* nextAttached = nullptr;  // the body's next collider, by id
  const void* parentSeen = nullptr;  // the object's parent when the body was looked up
  bool queued = false;               // waiting for the next flush
  bool enabled = false;              // what the world last saw of the component...
  bool destroyedSeen = false;
  bool wanted = false;  // ...enabled, active and not destroyed: belongs in the simulation
  bool trigger = false;
  bool onBodyObject = true;  // on the body's own object, so only the centre offsets it
  bool inBodyShape = false;  // a solid child of the body's shape
  bool objectInWorld = false;
  int layer = 0;  // the object's, as the own collision object was placed with it
  Vector3 center{0.0f};
  ColliderShape rawShape;  // as the component gave it, to spot changes

  Pose lastPose;  // object pose behind the own collision object's transform
  BulletWorld* world = nullptr;
  uint64_t id = 0;     // the component's id: creation order, used to order events
  size_t index = 0;    // position in the world's list
  size_t looseIndex = kNotLoose;  // position in the list of colliders on no body
  bool attachmentDirty = true;
  bool warned = false;
  ColliderShape shape;  // made usable; what btShape was built from
  std::unique_ptr<btConvexShape> btShape;
  btTransform localToBody = btTransform::getIdentity();  // pose relative to its body
  // Own collision object: static colliders and triggers.
  std::unique_ptr<btCollisionObject> ownObject;
};

// PollCollider reads up to the raw shape (byte 92); PollColliders asks ahead for as many
// lines as hold that wherever the record starts (kColliderPollLines).
inline constexpr int kColliderPollLines = 3;
static_assert(offsetof(ColliderRecord, rawShape) + sizeof(ColliderShape) <=
              PrefetchedFront(kColliderPollLines, __STDCPP_DEFAULT_NEW_ALIGNMENT__));

struct BodyRecord {
  Rigidbody* component = nullptr;
  GameObject* owner = nullptr;  // the component's object, which outlives it
  std::unique_ptr<btRigidBody> body;
  ColliderRecord* firstAttached = nullptr;  // colliders riding on this body, by id
  bool queued = false;
  bool inWorld = false;
  bool wanted = true;
  bool destroyedSeen = false;  // what the world last saw of the component...
  bool kinematic = false;
  bool gravity = false;
  int layer = 0;  // the object's, as the body was added with it
  float mass = 1.0f;
  float drag = 0.0f;
  float angularDrag = 0.0f;

  BulletWorld* world = nullptr;
  uint64_t id = 0;
  int token = kNoOwner;  // names the body to the pair filter, never kNoOwner
  size_t index = 0;
  bool warned = false;
  std::unique_ptr<btCompoundShape> compound;
  std::vector<ColliderRecord*> solids;  // the shape's children, in child order
};

/// The collider behind one side of a contact: the object's own collider, or the child of
/// a body's compound shape at `childIndex`.
inline ColliderRecord* ColliderOf(const btCollisionObject* object, int childIndex) {
  if (object->getUserIndex() == kColliderTag)
    return static_cast<ColliderRecord*>(object->getUserPointer());
  if (object->getUserIndex() != kBodyTag) return nullptr;
  auto* body = static_cast<BodyRecord*>(object->getUserPointer());
  if (body->solids.empty()) return nullptr;
  if (!body->compound) return body->solids.front();
  if (childIndex < 0 || childIndex >= static_cast<int>(body->solids.size())) return nullptr;
  return body->solids[static_cast<size_t>(childIndex)];
}

}  // namespace sl
