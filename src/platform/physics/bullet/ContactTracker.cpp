#include "platform/physics/bullet/ContactTracker.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Collision.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/bullet/BulletMath.h"

namespace sl {
namespace {

btVector3 VelocityOf(const ColliderRecord& r) {
  return r.body ? r.body->body->getLinearVelocity() : btVector3(0, 0, 0);
}

// A collider still takes part: enabled, and neither its object nor an ancestor (its
// body's object among them) is inactive or removed. Removal marks only the object itself,
// its subtree goes with it at the end of the frame.
bool Live(const Collider& c) {
  if (!c.enabled) return false;
  for (const GameObject* go = &c.gameObject(); go != nullptr; go = go->parent())
    if (go->destroyed() || !go->activeSelf()) return false;
  return true;
}

}  // namespace

ContactTracker::Pair& ContactTracker::Touch(const ColliderRecord& a, const ColliderRecord& b,
                                            PairKey& key) {
  const ColliderRecord& low = a.id < b.id ? a : b;
  const ColliderRecord& high = a.id < b.id ? b : a;
  key = PairKey{low.id, high.id, low.trigger || high.trigger};
  Pair& p = pairs_[key];
  if (!p.changed) {
    p.changed = true;
    changed_.push_back(key);
  }
  if (p.manifolds == 0 && !p.swept) {
    p.low = low.component;
    p.high = high.component;
    p.lowVelocity = VelocityOf(low);
    p.highVelocity = VelocityOf(high);
  }
  return p;
}

void ContactTracker::Started(const btPersistentManifold& m) {
  if (m.getNumContacts() == 0) return;
  const btManifoldPoint& pt = m.getContactPoint(0);
  const ColliderRecord* a = ColliderOf(m.getBody0(), pt.m_index0);
  const ColliderRecord* b = ColliderOf(m.getBody1(), pt.m_index1);
  if (a == nullptr || b == nullptr || a == b) return;
  PairKey key;
  Pair& p = Touch(*a, *b, key);
  if (p.manifolds == 0 && !p.swept) p.point = (pt.getPositionWorldOnA() + pt.getPositionWorldOnB()) * 0.5f;
  ++p.manifolds;
  manifolds_[&m] = key;
}

bool ContactTracker::Ended(const btPersistentManifold& m) {
  auto it = manifolds_.find(&m);
  if (it == manifolds_.end()) return false;  // not ours, or one Bullet made up for a fast body
  auto pair = pairs_.find(it->second);
  manifolds_.erase(it);
  if (pair == pairs_.end()) return true;
  Pair& p = pair->second;
  --p.manifolds;
  if (!p.changed) {
    p.changed = true;
    changed_.push_back(pair->first);
  }
  return true;
}

void ContactTracker::Swept(const ColliderRecord& mover, const ColliderRecord& other,
                           const btVector3& point, const btVector3& moverVelocity) {
  PairKey key;
  Pair& p = Touch(mover, other, key);
  if (p.manifolds == 0 && !p.swept) {
    p.point = point;
    (mover.id == key.low ? p.lowVelocity : p.highVelocity) = moverVelocity;
  }
  p.swept = true;
}

void ContactTracker::DeliverBegins() {
  if (changed_.empty()) return;
  begins_.clear();
  for (const PairKey& key : changed_) {
    auto it = pairs_.find(key);
    Pair& p = it->second;
    p.changed = false;
    if ((p.manifolds > 0 || p.swept) && !p.touching)
      begins_.push_back(Begin{key, Ref<Collider>(p.low), Ref<Collider>(p.high), FromBt(p.point),
                              FromBt(p.lowVelocity), FromBt(p.highVelocity)});
    p.touching = p.manifolds > 0;  // a pair only swept through is over with the step
    p.swept = false;
    if (p.manifolds == 0) pairs_.erase(it);
  }
  changed_.clear();
  if (begins_.empty()) return;

  // Creation order, so that a run replays the same way whatever Bullet's internal order.
  std::sort(begins_.begin(), begins_.end(),
            [](const Begin& x, const Begin& y) { return x.key < y.key; });
  std::vector<Begin> begins;
  begins.swap(begins_);  // handlers may add or remove colliders, which can end manifolds
  for (const Begin& b : begins) {
    Collider* low = b.low.Get();
    Collider* high = b.high.Get();
    if (low == nullptr || high == nullptr || !Live(*low) || !Live(*high)) continue;
    Send(b, *low, *high, b.lowVelocity, b.highVelocity);
    if (!Live(*low) || !Live(*high)) continue;
    Send(b, *high, *low, b.highVelocity, b.lowVelocity);
  }
  begins.clear();
  if (begins_.empty()) begins_.swap(begins);  // keep the capacity
}

void ContactTracker::Send(const Begin& begin, Collider& self, Collider& other,
                          const Vector3& selfVelocity, const Vector3& otherVelocity) {
  Collision collision;
  if (!begin.key.trigger) {
    Rigidbody* otherBody = other.attachedRigidbody();
    collision.gameObject = otherBody ? &otherBody->gameObject() : &other.gameObject();
    collision.rigidbody = otherBody;
    collision.collider = &other;
    collision.point = begin.point;
    collision.relativeVelocity = otherVelocity - selfVelocity;
  }
  // The collider's object hears it, and so does its body's object when that is an ancestor.
  Ref<GameObject> targets[2] = {Ref<GameObject>(&self.gameObject()), Ref<GameObject>()};
  if (Rigidbody* body = self.attachedRigidbody(); body && &body->gameObject() != &self.gameObject())
    targets[1] = &body->gameObject();
  Ref<Collider> selfRef(&self);
  Ref<Collider> otherRef(&other);
  for (const Ref<GameObject>& target : targets) {
    GameObject* go = target.Get();
    if (go == nullptr) continue;
    const auto& components = go->components();
    for (size_t i = 0; i < components.size(); ++i) {
      // Any handler may remove or switch off either side; stop as soon as one does.
      if (!selfRef || !otherRef || !Live(self) || !Live(other) || go->destroyed()) return;
      Component* c = components[i].get();
      if (!c->isActiveAndEnabled()) continue;
      if (begin.key.trigger)
        c->OnTriggerEnter(other);
      else
        c->OnCollisionEnter(collision);
    }
  }
}

}  // namespace sl
