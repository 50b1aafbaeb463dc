#pragma once
// A scene owns its objects, runs their lifecycle in creation order, hosts routines and
// keeps per-scene engine systems (the physics world, say) that outlive its objects.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/Routine.h"

namespace sl {

/// Per-scene engine state (physics world, draw lists). Destroyed after the scene's objects.
class SceneSystem {
 public:
  virtual ~SceneSystem() = default;
};

class Scene {
 public:
  /// A dormant scene (the template store) never runs Awake, Start, updates or routines.
  explicit Scene(std::string name, int buildIndex = -1, bool dormant = false);
  ~Scene();
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;

  const std::string& name() const { return name_; }
  int buildIndex() const { return buildIndex_; }
  bool dormant() const { return dormant_; }

  /// A new root object.
  GameObject& CreateObject(std::string objectName);
  /// Deep copy of a template at a world pose, as a root or as a child of `parent`.
  /// Component fields are copied; references into the template point into the copy.
  GameObject& Instantiate(const GameObject& original, const Vector3& position,
                          const Quaternion& rotation, GameObject* parent = nullptr);
  /// Deep copy keeping the original's local pose, under `parent` (or as a root).
  GameObject& Instantiate(const GameObject& original, GameObject* parent = nullptr);

  /// First active object with the tag, in creation order (looked up in the tag index).
  GameObject* FindWithTag(std::string_view tag) const;
  std::vector<GameObject*> FindGameObjectsWithTag(std::string_view tag) const;
  /// Every object with the tag in creation order, inactive and destroyed-pending included.
  const std::vector<GameObject*>& Tagged(std::string_view tag) const;
  /// An active object by name, or by a path from a root ("Canvas/ShieldPanel").
  GameObject* Find(const std::string& nameOrPath) const;
  /// First component of type T on an active object, in creation order.
  template <class T>
  T* FindObjectOfType() const {
    for (auto* go : objects_)
      if (!go->destroyed() && go->activeInHierarchy())
        if (auto* t = go->GetComponent<T>()) return t;
    return nullptr;
  }

  /// Every object of the scene in creation order (inactive and destroyed-pending included).
  const std::vector<GameObject*>& objects() const { return objects_; }
  const std::vector<std::unique_ptr<GameObject>>& roots() const { return roots_; }
  /// Every component in creation order.
  const std::vector<Component*>& components() const { return components_; }
  /// The components Update and FixedUpdate tick: those whose class overrides the call.
  const std::vector<Component*>& updating() const { return updating_; }
  const std::vector<Component*>& fixedUpdating() const { return fixedUpdating_; }
  /// Every component whose class is exactly T (a subclass has a list of its own), in
  /// creation order, inactive and destroyed-pending included: one kind of object is found
  /// without a type test on every component of the scene.
  template <class T>
  const std::vector<Component*>& OfType() const {
    return OfType(std::type_index(typeid(T)));
  }
  const std::vector<Component*>& OfType(std::type_index type) const;

  /// Scene-wide engine state of type T, made on first use.
  template <class T>
  T& System() {
    auto it = systems_.find(typeid(T));
    if (it == systems_.end()) {
      auto made = std::make_unique<T>(*this);
      T& ref = *made;
      systems_.emplace(typeid(T), std::move(made));
      systemOrder_.push_back(typeid(T));
      return ref;
    }
    return static_cast<T&>(*it->second);
  }
  template <class T>
  T* FindSystem() {
    auto it = systems_.find(typeid(T));
    return it == systems_.end() ? nullptr : static_cast<T*>(it->second.get());
  }

  /// While a build batch is open, Awake waits until the batch closes, so a builder can
  /// set fields after AddComponent. Batches nest.
  void BeginBuild() { ++buildDepth_; }
  void EndBuild();

  // The frame's steps, in the order the engine calls them.
  void RunPendingStarts();
  void FixedUpdate();
  void Update();
  void RunRoutines();
  void RemoveDestroyed();

  void AddRoutine(Component& host, Routine routine);
  void StopRoutines(const Component& host);
  size_t routineCount() const;

 private:
  friend class GameObject;
  friend class ObjectTag;
  friend void Destroy(GameObject&);
  template <class Tick>
  static void TickAll(const std::vector<Component*>& list, Tick tick);
  struct HostedRoutine {
    Routine routine;
    Ref<Component> host;
    bool cancelled = false;
  };

  /// Ends routines, sends OnDestroy, drops objects, then systems (the scene is unloading).
  void Teardown();
  void Register(GameObject& go);
  /// Moves the object from `oldTag`'s list of the tag index to its current tag's.
  void Retag(GameObject& go, const std::string& oldTag);
  void RegisterComponent(Component& c);
  void AwakeIfReady(Component& c);
  void MarkDestroyed(GameObject& go);
  void MarkRemoving(GameObject& go);
  void CopyTree(const GameObject& src, GameObject& dst,
                std::unordered_map<const Object*, Object*>& map);

  std::string name_;
  int buildIndex_;
  bool dormant_;
  int buildDepth_ = 0;
  std::vector<Component*> pendingAwake_;
  std::vector<Component*> pendingStart_;
  std::vector<std::unique_ptr<GameObject>> roots_;
  std::vector<GameObject*> objects_;
  uint64_t nextCreationOrder_ = 0;
  struct TagHash {
    using is_transparent = void;
    size_t operator()(std::string_view s) const { return std::hash<std::string_view>()(s); }
  };
  // Every tagged object under its tag, in creation order, inactive ones included.
  std::unordered_map<std::string, std::vector<GameObject*>, TagHash, std::equal_to<>> tagged_;
  std::vector<Component*> components_;
  // The components whose class overrides Update / FixedUpdate, in creation order.
  std::vector<Component*> updating_;
  std::vector<Component*> fixedUpdating_;
  // The components of each class, in creation order.
  std::unordered_map<std::type_index, std::vector<Component*>> byType_;
  std::vector<Ref<GameObject>> pendingDestroy_;
  std::vector<HostedRoutine> routines_;
  bool runningRoutines_ = false;
  std::unordered_map<std::type_index, std::unique_ptr<SceneSystem>> systems_;
  std::vector<std::type_index> systemOrder_;
  bool tearingDown_ = false;
  bool tornDown_ = false;
  friend class SceneManager;
};

}  // namespace sl
