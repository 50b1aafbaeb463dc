#pragma once
// A node of the scene: name, tag, active flag, parent and ordered children, a Transform
// and components. Owned by its parent, or by its Scene when it is a root.
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/core/ObjectTag.h"
#include "platform/core/Prefetch.h"
#include "platform/core/Transform.h"

namespace sl {

class Scene;

class GameObject : public Object {
 public:
  GameObject(Scene& scene, std::string name);
  ~GameObject() override;
  GameObject(const GameObject&) = delete;
  GameObject& operator=(const GameObject&) = delete;

 private:
  // What every tick and physics poll reads of every object, first and together, so a pass
  // over a thousand asteroids loads one or two cache lines of each, not five.
  GameObject* parent_ = nullptr;
  bool activeSelf_ = true;
  bool destroyed_ = false;
  bool removing_ = false;  // being removed in this frame's step 7

 public:
  /// The physics layer of the object's colliders, 0 to 31 (PhysicsWorld says which layers
  /// pass through each other).
  int layer = 0;

 private:
  Transform transform_;

 public:
  std::string name;
  /// Objects find each other by tag ("Rocket", "MainCamera"); the scene indexes it.
  ObjectTag tag{*this};

  /// Asks the CPU for what a tick or a physics poll reads of this object (its parent,
  /// flags, layer and local pose), a few objects before the pass reaches it.
  void PrefetchPassFields() const {
    Prefetch(&parent_);
    Prefetch(&transform_.localPosition);
    Prefetch(&transform_.localScale);
  }

  Transform& transform() { return transform_; }
  const Transform& transform() const { return transform_; }
  Scene& scene() const { return *scene_; }
  GameObject* parent() const { return parent_; }
  const std::vector<std::unique_ptr<GameObject>>& children() const { return children_; }
  /// Names from the root joined by "/", e.g. "Canvas/ShieldPanel".
  std::string path() const;

  bool activeSelf() const { return activeSelf_; }
  bool activeInHierarchy() const {
    for (const GameObject* go = this; go; go = go->parent_)
      if (!go->activeSelf_) return false;
    return true;
  }
  /// Deactivating stops updates, colliders, drawing and routines of the whole subtree.
  void SetActive(bool active);
  /// Marked by Destroy(); removed at the end of the frame.
  bool destroyed() const { return destroyed_; }
  /// Rises with every object the scene makes: sorts objects gathered from several lists
  /// back into the order the scene keeps them in.
  uint64_t creationOrder() const { return creationOrder_; }

  /// Creates a child object (or re-parents when given an existing one via SetParent).
  GameObject& CreateChild(std::string childName);
  /// Moves this object under `newParent` (nullptr: a scene root), keeping its world pose
  /// when worldPositionStays, else its local pose.
  void SetParent(GameObject* newParent, bool worldPositionStays = true);

  template <class T, class... Args>
  T& AddComponent(Args&&... args) {
    auto c = std::make_unique<T>(std::forward<Args>(args)...);
    T& ref = *c;
    AttachComponent(std::move(c));
    return ref;
  }
  /// First component of type T on this object (any enabled state), or nullptr.
  template <class T>
  T* GetComponent() const {
    for (auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get())) return t;
    return nullptr;
  }
  template <class T>
  std::vector<T*> GetComponents() const {
    std::vector<T*> out;
    for (auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    return out;
  }
  /// First T on this object or its descendants in hierarchy order (pre-order, depth first);
  /// inactive objects are skipped unless includeInactive.
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const {
    T* found = nullptr;
    VisitSubtree(includeInactive, [&](const GameObject& go) {
      if (!found) found = go.GetComponent<T>();
      return found == nullptr;
    });
    return found;
  }
  template <class T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
    std::vector<T*> out;
    VisitSubtree(includeInactive, [&](const GameObject& go) {
      for (auto* t : go.GetComponents<T>()) out.push_back(t);
      return true;
    });
    return out;
  }
  /// First T on this object or an ancestor.
  template <class T>
  T* GetComponentInParent() const {
    for (const GameObject* go = this; go; go = go->parent_)
      if (auto* t = go->GetComponent<T>()) return t;
    return nullptr;
  }
  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }
  /// Finds a descendant by a "/"-separated path of names relative to this object.
  GameObject* Find(const std::string& relativePath) const;

  /// Pre-order walk; the callback returns false to stop. Inactive subtrees are skipped
  /// unless includeInactive.
  template <class F>
  bool VisitSubtree(bool includeInactive, F&& f) const {
    if (!includeInactive && !activeSelf_) return true;
    if (!f(*this)) return false;
    for (auto& child : children_)
      if (!child->VisitSubtree(includeInactive, f)) return false;
    return true;
  }

 private:
  friend class Scene;
  friend class Transform;
  void AttachComponent(std::unique_ptr<Component> c);
  /// Sends enable / disable (and first Awake) to the subtree after its active state flipped.
  void NotifyActiveChanged(bool nowActive);

  Scene* scene_;
  std::vector<std::unique_ptr<GameObject>> children_;
  std::vector<std::unique_ptr<Component>> components_;
  uint64_t creationOrder_ = 0;  // set by the scene: finds by tag keep creation order
};

template <class T>
T* Component::GetComponent() const { return owner_->GetComponent<T>(); }
template <class T>
T* Component::GetComponentInChildren(bool includeInactive) const {
  return owner_->GetComponentInChildren<T>(includeInactive);
}

/// Marks an object (and its subtree) for removal at the end of the frame.
void Destroy(GameObject& object);
inline void Destroy(GameObject* object) { if (object) Destroy(*object); }

}  // namespace sl
