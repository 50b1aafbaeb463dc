#pragma once
// Finds the collider pairs that began touching in a physics step and reports them to both
// objects after it (private to the physics module). Bullet tells us when a contact
// manifold gains its first point and loses its last; a pair counts its manifolds, so a
// manifold that drops and regains its points within a step is no new touch, and the work
// per step follows what changed, not how much is touching.
#include <btBulletDynamicsCommon.h>

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "platform/core/Math.h"
#include "platform/core/Object.h"
#include "platform/physics/bullet/Records.h"

namespace sl {

class Collider;

class ContactTracker {
 public:
  /// Bullet gave the manifold its first point.
  void Started(const btPersistentManifold& manifold);
  /// Bullet took its last point or released it; false when it never started here.
  bool Ended(const btPersistentManifold& manifold);
  /// A fast kinematic collider passed through `other` during this step.
  void Swept(const ColliderRecord& mover, const ColliderRecord& other, const btVector3& point,
             const btVector3& moverVelocity);
  /// Calls the handlers of the pairs that began touching since the last call.
  void DeliverBegins();

 private:
  struct PairKey {
    uint64_t low = 0;
    uint64_t high = 0;
    bool trigger = false;
    bool operator==(const PairKey&) const = default;
    bool operator<(const PairKey& o) const {
      if (low != o.low) return low < o.low;
      if (high != o.high) return high < o.high;
      return trigger < o.trigger;
    }
  };
  struct PairKeyHash {
    size_t operator()(const PairKey& k) const {
      return std::hash<uint64_t>()(k.low * 0x9E3779B97F4A7C15ull ^ k.high) ^ k.trigger;
    }
  };
  struct Pair {
    int manifolds = 0;      // with at least one point now
    bool touching = false;  // as of the last delivery
    bool swept = false;
    bool changed = false;   // listed in changed_
    // How it began, taken when it did (the records may be gone by delivery).
    Collider* low = nullptr;
    Collider* high = nullptr;
    btVector3 point{0, 0, 0};
    btVector3 lowVelocity{0, 0, 0};
    btVector3 highVelocity{0, 0, 0};
  };
  struct Begin {
    PairKey key;
    Ref<Collider> low;
    Ref<Collider> high;
    Vector3 point{0.0f};
    Vector3 lowVelocity{0.0f};
    Vector3 highVelocity{0.0f};
  };

  Pair& Touch(const ColliderRecord& a, const ColliderRecord& b, PairKey& key);
  static void Send(const Begin& begin, Collider& self, Collider& other, const Vector3& selfVelocity,
                   const Vector3& otherVelocity);

  std::unordered_map<PairKey, Pair, PairKeyHash> pairs_;
  std::unordered_map<const btPersistentManifold*, PairKey> manifolds_;
  std::vector<PairKey> changed_;
  std::vector<Begin> begins_;
};

}  // namespace sl
