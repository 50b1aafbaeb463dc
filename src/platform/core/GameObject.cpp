#include "platform/core/GameObject.h"

#include <cstddef>

#include <algorithm>

#include "platform/core/Scene.h"

namespace sl {

GameObject::GameObject(Scene& scene, std::string objectName)
    : transform_(*this), name(std::move(objectName)), scene_(&scene) {
  // PrefetchPassFields asks for the lines at parent_ and at the local scale. What the passes
  // read (parent, flags, layer, local pose) runs from parent_ to the scale's end in at most
  // a line's length, so it lies in those two lines; objects start on 16 bytes, so the scale
  // is in one line. Not a standard-layout class, but GCC and clang lay it out as declared.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Winvalid-offsetof"
  constexpr size_t first = offsetof(GameObject, parent_);
  constexpr size_t scale = offsetof(GameObject, transform_.localScale);
  static_assert(offsetof(GameObject, layer) < scale && scale + sizeof(Vector3) - first <= kCacheLine);
  static_assert(scale % 16 + sizeof(Vector3) <= 16);
#pragma GCC diagnostic pop
}

GameObject::~GameObject() {
  // Children and components go before this object's own slot is released.
  children_.clear();
  // Left to reverse declaration order, the components would be destroyed before the children.
  components_.clear();
}

std::string GameObject::path() const {
  if (parent_ == nullptr) return name;
  return parent_->path() + "/" + name;
}

void GameObject::SetActive(bool active) {
  if (activeSelf_ == active) return;
  const bool wasActive = activeInHierarchy();
  activeSelf_ = active;
  const bool nowActive = activeInHierarchy();
  // Under an inactive parent both values are false, so changing the own flag sends nothing.
  if (wasActive != nowActive) NotifyActiveChanged(nowActive);
}

void GameObject::NotifyActiveChanged(bool nowActive) {
  if (scene_->dormant()) return;
  // This object flips, and below it the part of the subtree whose own flags are on.
  auto notify = [&](const GameObject& go) {
    for (auto& c : go.components_) {
      if (nowActive) {
        if (!c->awoken_) {
          scene_->AwakeIfReady(*c);
        } else if (c->enabled && !c->enabledNotified_) {
          // Set before the call, so a nested change made by the handler already sees the new
          // state.
          c->enabledNotified_ = true;
          c->OnEnable();
        }
      } else {
        if (c->enabledNotified_) {
          c->enabledNotified_ = false;
          c->OnDisable();
        }
        scene_->StopRoutines(*c);
      }
    }
    return true;
  };
  // Called directly: after deactivation this object's own flag is off, and VisitSubtree(false)
  // would skip the whole subtree.
  notify(*this);
  for (auto& child : children_) child->VisitSubtree(false, notify);
}

GameObject& GameObject::CreateChild(std::string childName) {
  auto child = std::make_unique<GameObject>(*scene_, std::move(childName));
  GameObject& ref = *child;
  child->parent_ = this;
  children_.push_back(std::move(child));
  scene_->Register(ref);
  return ref;
}

void GameObject::SetParent(GameObject* newParent, bool worldPositionStays) {
  if (newParent == parent_) return;
  for (GameObject* p = newParent; p; p = p->parent_)
    if (p == this) return;  // never under our own subtree
  // World values depend on the parent chain, so they are read before parent_ changes.
  const bool wasActive = activeInHierarchy();
  const Vector3 worldPos = transform_.position();
  const Quaternion worldRot = transform_.rotation();
  const Vector3 worldScale = transform_.lossyScale();

  auto& from = parent_ ? parent_->children_ : scene_->roots_;
  auto it = std::find_if(from.begin(), from.end(), [&](auto& p) { return p.get() == this; });
  if (it == from.end()) return;
  // Holding the pointer here keeps the object alive while its emptied slot is erased.
  std::unique_ptr<GameObject> self = std::move(*it);
  from.erase(it);
  parent_ = newParent;
  (newParent ? newParent->children_ : scene_->roots_).push_back(std::move(self));

  if (worldPositionStays) {
    transform_.SetPosition(worldPos);
    transform_.SetRotation(worldRot);
    const Vector3 parentScale = newParent ? newParent->transform_.lossyScale() : Vector3(1.0f);
    // World scale 6 under parent scale 2 gives local 3; a zero parent axis gives 0 instead of a
    // division by zero.
    for (int i = 0; i < 3; ++i)
      transform_.localScale[i] = parentScale[i] != 0.0f ? worldScale[i] / parentScale[i] : 0.0f;
  }
  const bool nowActive = activeInHierarchy();
  if (wasActive != nowActive) NotifyActiveChanged(nowActive);
}

void GameObject::AttachComponent(std::unique_ptr<Component> c) {
  c->owner_ = this;
  Component& ref = *c;
  components_.push_back(std::move(c));
  scene_->RegisterComponent(ref);
}

GameObject* GameObject::Find(const std::string& relativePath) const {
  const size_t slash = relativePath.find('/');
  const std::string head = relativePath.substr(0, slash);
  for (auto& child : children_) {
    if (child->name != head || child->removing_) continue;
    if (slash == std::string::npos) return child.get();
    // A dead end moves on to the next sibling: for "A/B" with two children named A, the second is
    // searched when the first has no B.
    if (GameObject* found = child->Find(relativePath.substr(slash + 1))) return found;
  }
  return nullptr;
}

void Destroy(GameObject& object) { object.scene().MarkDestroyed(object); }

}  // namespace sl
