/*
 * Owns a scene's object trees and drives their components from Awake to OnDestroy. Components
 * enter the tick and type lists on registration, are awoken at once or when the build batch
 * closes, and then queue for Start; the ticks pass over those not yet started. Destruction has two
 * stages: MarkDestroyed flags a subtree, and RemoveDestroyed later sends the hooks, sweeps every
 * list of raw pointers and frees the objects. Between the two stages the pointers stay valid,
 * which the passes over components rely on.
 */
#include "platform/core/Scene.h"

#include <algorithm>

#include "platform/core/Prefetch.h"
#include "platform/core/Time.h"

namespace sl {

Scene::Scene(std::string name, int buildIndex, bool dormant)
    : name_(std::move(name)), buildIndex_(buildIndex), dormant_(dormant) {}

Scene::~Scene() { Teardown(); }

void Scene::Teardown() {
  if (tornDown_) return;
  // Set before any hook runs: from here on MarkDestroyed and AddRoutine ignore their calls, so
  // hooks cannot queue new work on a scene that is going away.
  tearingDown_ = true;
  // Routines first: their frames may hold references into objects and generators.
  std::vector<HostedRoutine> routines;
  // Swapped out first, so the member is already empty while the frames are destroyed and the
  // destructors of their locals run.
  routines.swap(routines_);
  routines.clear();
  if (!dormant_) {
    // A copy, because a hook may add components and so reallocate the list being walked.
    const std::vector<Component*> all = components_;
    for (Component* c : all) {
      if (!c->awoken_) continue;
      if (c->enabledNotified_) {
        c->enabledNotified_ = false;
        c->OnDisable();
      }
      c->OnDestroy();
    }
  }
  routines_.clear();
  pendingAwake_.clear();
  pendingStart_.clear();
  pendingDestroy_.clear();
  tagged_.clear();
  components_.clear();
  updating_.clear();
  fixedUpdating_.clear();
  byType_.clear();
  objects_.clear();
  // The roots own the object trees, so this frees them. The lists cleared above only point into
  // those trees and must not outlive them.
  roots_.clear();
  // Systems go in reverse order of creation, so one that was made while relying on an earlier one
  // is destroyed before it.
  for (auto it = systemOrder_.rbegin(); it != systemOrder_.rend(); ++it) systems_.erase(*it);
  systemOrder_.clear();
  tornDown_ = true;
}

GameObject& Scene::CreateObject(std::string objectName) {
  auto go = std::make_unique<GameObject>(*this, std::move(objectName));
  GameObject& ref = *go;
  roots_.push_back(std::move(go));
  Register(ref);
  return ref;
}

void Scene::Register(GameObject& go) {
  go.creationOrder_ = nextCreationOrder_++;
  objects_.push_back(&go);
}

// Each tag list is sorted by creationOrder_, which is given once in Register, so binary search
// finds both the old place and the new one. With orders 3 and 9 listed, an object of order 5 goes
// between them, however late it was tagged. An object being removed only leaves its old list.
void Scene::Retag(GameObject& go, const std::string& oldTag) {
  auto byOrder = [](const GameObject* a, const GameObject* b) {
    return a->creationOrder_ < b->creationOrder_;
  };
  if (!oldTag.empty())
    if (auto it = tagged_.find(oldTag); it != tagged_.end()) {
      std::vector<GameObject*>& list = it->second;
      auto at = std::lower_bound(list.begin(), list.end(), &go, byOrder);
      if (at != list.end() && *at == &go) list.erase(at);
      // An emptied list is dropped from the map, so a reference returned by Tagged must not be
      // kept across a tag change or a removal.
      if (list.empty()) tagged_.erase(it);
    }
  if (go.removing_ || go.tag.empty()) return;
  auto it = tagged_.find(go.tag.value());
  if (it == tagged_.end()) it = tagged_.emplace(go.tag.value(), std::vector<GameObject*>{}).first;
  std::vector<GameObject*>& list = it->second;
  list.insert(std::upper_bound(list.begin(), list.end(), &go, byOrder), &go);
}

const std::vector<Component*>& Scene::OfType(std::type_index type) const {
  static const std::vector<Component*> none;
  auto it = byType_.find(type);
  return it == byType_.end() ? none : it->second;
}

const std::vector<GameObject*>& Scene::Tagged(std::string_view tag) const {
  static const std::vector<GameObject*> none;
  auto it = tagged_.find(tag);
  return it == tagged_.end() ? none : it->second;
}

void Scene::RegisterComponent(Component& c) {
  // Templates enter none of the lists, which is why no pass ever reaches their components.
  if (dormant_) return;
  components_.push_back(&c);
  const unsigned ticks = c.TickMask();
  if (ticks & Component::kTickUpdate) updating_.push_back(&c);
  if (ticks & Component::kTickFixedUpdate) fixedUpdating_.push_back(&c);
  byType_[std::type_index(typeid(c))].push_back(&c);
  if (buildDepth_ > 0)
    pendingAwake_.push_back(&c);
  else
    AwakeIfReady(c);
}

void Scene::AwakeIfReady(Component& c) {
  // Leaves the component untouched while its object is inactive, so a later call can still awaken
  // it.
  if (dormant_ || c.awoken_ || !c.owner_->activeInHierarchy() || c.owner_->removing_) return;
  // Set before the call, so that anything Awake does that leads back here cannot awaken the
  // component twice.
  c.awoken_ = true;
  c.Awake();
  // Tested afresh, because Awake may have disabled the component or deactivated its object. Even
  // then it is queued for Start below, where it waits until enabled.
  if (c.enabled && c.owner_->activeInHierarchy() && !c.enabledNotified_) {
    c.enabledNotified_ = true;
    c.OnEnable();
  }
  pendingStart_.push_back(&c);
}

void Scene::EndBuild() {
  if (buildDepth_ > 0) --buildDepth_;
  if (buildDepth_ > 0) return;
  // Only the outermost batch gets here. The list is swapped out because an Awake may open a batch
  // of its own and add to pendingAwake_ during this loop.
  std::vector<Component*> pending;
  pending.swap(pendingAwake_);
  for (Component* c : pending) AwakeIfReady(*c);
}

void Scene::CopyTree(const GameObject& src, GameObject& dst,
                     std::unordered_map<const Object*, Object*>& map) {
  // The map records each original with its copy, objects and components alike, for the remapping
  // that follows once the whole tree exists.
  map[&src] = &dst;
  dst.tag = src.tag;
  dst.layer = src.layer;
  dst.activeSelf_ = src.activeSelf_;
  dst.transform_.localPosition = src.transform_.localPosition;
  dst.transform_.localRotation = src.transform_.localRotation;
  dst.transform_.localScale = src.transform_.localScale;
  for (auto& c : src.components_) {
    std::unique_ptr<Component> copy = c->Clone();
    map[c.get()] = copy.get();
    dst.AttachComponent(std::move(copy));
  }
  for (auto& child : src.children_) CopyTree(*child, dst.CreateChild(child->name), map);
}

namespace {
// Re-points references that named something inside the original tree at its copy.
class RemapVisitor : public FieldVisitor {
 public:
  explicit RemapVisitor(const std::unordered_map<const Object*, Object*>& map) : map_(map) {}
  void Visit(const char*, RefBase& ref) override {
    Object* target = ref.GetObject();
    if (target == nullptr) return;
    auto it = map_.find(target);
    // A target that is not in the map lies outside the copied tree, so the reference keeps
    // pointing at the shared original.
    if (it != map_.end()) ref.Assign(it->second);
  }

 private:
  const std::unordered_map<const Object*, Object*>& map_;
};
}  // namespace

GameObject& Scene::Instantiate(const GameObject& original, const Vector3& position,
                               const Quaternion& rotation, GameObject* parent) {
  // The batch holds back Awake until the pose is set and references are remapped; otherwise a
  // component could awaken while still pointing into the template.
  BeginBuild();
  GameObject& copy = parent ? parent->CreateChild(original.name) : CreateObject(original.name);
  std::unordered_map<const Object*, Object*> map;
  CopyTree(original, copy, map);
  copy.transform_.SetPosition(position);
  copy.transform_.SetRotation(rotation);
  // Remapping needs a second walk: a component may refer to a child that is copied after it, so
  // the map is complete only now.
  RemapVisitor remap(map);
  copy.VisitSubtree(true, [&](const GameObject& go) {
    for (auto& c : go.components_) c->Reflect(remap);
    return true;
  });
  EndBuild();
  return copy;
}

GameObject& Scene::Instantiate(const GameObject& original, GameObject* parent) {
  GameObject& copy = Instantiate(original, Vector3(0.0f), kIdentity, parent);
  // The other overload has overwritten the position and rotation that CopyTree brought over, so
  // both are written back here; the scale is left as copied.
  copy.transform_.localPosition = original.transform_.localPosition;
  copy.transform_.localRotation = original.transform_.localRotation;
  return copy;
}

GameObject* Scene::FindWithTag(std::string_view tag) const {
  for (GameObject* go : Tagged(tag))
    if (!go->removing_ && go->activeInHierarchy()) return go;
  return nullptr;
}

std::vector<GameObject*> Scene::FindGameObjectsWithTag(std::string_view tag) const {
  std::vector<GameObject*> out;
  for (GameObject* go : Tagged(tag))
    if (!go->removing_ && go->activeInHierarchy()) out.push_back(go);
  return out;
}

GameObject* Scene::Find(const std::string& nameOrPath) const {
  if (nameOrPath.find('/') != std::string::npos) {
    const size_t slash = nameOrPath.find('/');
    const std::string head = nameOrPath.substr(0, slash);
    // Several roots may share a name, so the search goes on to the next one when the rest of the
    // path is not found under the first.
    for (auto& root : roots_)
      if (root->name == head && !root->removing_ && root->activeInHierarchy())
        if (GameObject* found = root->Find(nameOrPath.substr(slash + 1))) return found;
    return nullptr;
  }
  for (GameObject* go : objects_)
    if (go->name == nameOrPath && !go->removing_ && go->activeInHierarchy()) return go;
  return nullptr;
}

void Scene::RunPendingStarts() {
  if (dormant_) return;
  // Starts may create objects whose own Start then runs in this same pass.
  while (!pendingStart_.empty()) {
    std::vector<Component*> batch;
    batch.swap(pendingStart_);
    std::vector<Component*> waiting;
    bool ranAny = false;
    for (Component* c : batch) {
      if (c->started_) continue;
      if (!c->isActiveAndEnabled()) {
        waiting.push_back(c);  // starts once it is enabled
        continue;
      }
      c->started_ = true;
      ranAny = true;
      c->Start();
    }
    // Suppose A is enabled and B is not. The first round starts A and puts B back; the second
    // finds only B, starts nothing and ends the loop. Had A's Start enabled B, the second round
    // would have started it.
    pendingStart_.insert(pendingStart_.end(), waiting.begin(), waiting.end());
    if (!ranAny) break;
  }
}

// Components made during a pass join the list but are not started yet, so they wait.
// The components a few entries ahead and their objects are asked for early
// (core/Prefetch.h): with a thousand asteroids the tick would otherwise wait on memory.
template <class Tick>
void Scene::TickAll(const std::vector<Component*>& list, Tick tick) {
  // Indexed, with the size read afresh each time, because a tick may add components and reallocate
  // the list.
  for (size_t i = 0; i < list.size(); ++i) {
    // Three lines: an asteroid's per-step fields reach past its second.
    if (i + 2 * kPrefetchAhead < list.size()) PrefetchFront(list[i + 2 * kPrefetchAhead], 3);
    // Reading owner_ touches the component itself, so this looks only 4 entries ahead, at one
    // whose memory was asked for 4 iterations earlier, when it was 8 ahead.
    if (i + kPrefetchAhead < list.size()) list[i + kPrefetchAhead]->owner_->PrefetchPassFields();
    Component* c = list[i];
    if (c->started_ && c->enabled && c->owner_->activeInHierarchy()) tick(*c);
  }
}

void Scene::FixedUpdate() {
  TickAll(fixedUpdating_, [](Component& c) { c.FixedUpdate(); });
}

void Scene::Update() {
  TickAll(updating_, [](Component& c) { c.Update(); });
}

void Scene::AddRoutine(Component& host, Routine routine) {
  // A body that never waited has already finished by now, so there is nothing to host.
  if (dormant_ || tearingDown_ || routine.Done()) return;
  routines_.push_back(HostedRoutine{std::move(routine), Ref<Component>(&host), false});
}

void Scene::StopRoutines(const Component& host) {
  // Only marked here: a routine may be stopping its own host while it runs.
  for (auto& r : routines_)
    if (r.host.Get() == &host) r.cancelled = true;
}

size_t Scene::routineCount() const {
  size_t n = 0;
  for (auto& r : routines_)
    if (!r.cancelled && !r.routine.Done()) ++n;
  return n;
}

void Scene::RunRoutines() {
  if (dormant_) return;
  const size_t count = routines_.size();  // routines started now wait for the next frame
  for (size_t i = 0; i < count; ++i) {
    if (routines_[i].cancelled) continue;
    Component* host = routines_[i].host.Get();
    if (host == nullptr || !host->gameObject().activeInHierarchy()) {
      // Cancelling is final: activating the object again later does not resume the routine.
      routines_[i].cancelled = true;
      continue;
    }
    if (!routines_[i].routine.Ready(Time::time, Time::frameCount)) continue;
    // Move it out while it runs: the body may start routines (reallocating the list).
    Routine running = std::move(routines_[i].routine);
    running.Resume();
    // Put back even if the body stopped its own host: the cancelled mark sits on the list entry,
    // not on the routine, so the sweep below still drops it.
    routines_[i].routine = std::move(running);
  }
  std::erase_if(routines_, [](const HostedRoutine& r) { return r.cancelled || r.routine.Done(); });
}

void Scene::MarkDestroyed(GameObject& go) {
  // Destroying an object again, or one whose parent is already marked, changes nothing.
  if (go.destroyed_ || tearingDown_) return;
  // The whole subtree goes with it, so children read as destroyed too.
  go.VisitSubtree(true, [](const GameObject& node) {
    const_cast<GameObject&>(node).destroyed_ = true;
    return true;
  });
  if (dormant_) {
    // Templates are dropped at once: nothing runs on them.
    MarkRemoving(go);
    RemoveDestroyed();
    return;
  }
  pendingDestroy_.push_back(Ref<GameObject>(&go));
}

void Scene::MarkRemoving(GameObject& go) {
  go.VisitSubtree(true, [&](const GameObject& node) {
    const_cast<GameObject&>(node).removing_ = true;
    return true;
  });
}

void Scene::RemoveDestroyed() {
  // A dormant scene queues nothing, so an empty queue does not mean there is no work for it.
  if (pendingDestroy_.empty() && !dormant_) return;
  std::vector<GameObject*> tops;
  // OnDestroy may destroy more objects: keep going until nothing new is pending.
  while (!pendingDestroy_.empty()) {
    std::vector<Ref<GameObject>> batch;
    batch.swap(pendingDestroy_);
    for (auto& ref : batch) {
      GameObject* go = ref.Get();
      // Skips an object already taken along with an ancestor handled earlier.
      if (go == nullptr || go->removing_) continue;
      MarkRemoving(*go);
      tops.push_back(go);
      go->VisitSubtree(true, [&](const GameObject& node) {
        for (auto& c : node.components_) {
          if (!c->awoken_) continue;
          if (c->enabledNotified_) {
            c->enabledNotified_ = false;
            c->OnDisable();
          }
          c->OnDestroy();
        }
        return true;
      });
    }
  }
  if (dormant_) {
    for (auto& root : roots_)
      if (root->destroyed_) tops.push_back(root.get());
  }
  // Reads the owner through each component, so these sweeps must come before the objects are freed
  // at the end.
  auto removing = [](const auto* p) { return p->owner_->removing_; };
  std::erase_if(components_, removing);
  std::erase_if(updating_, removing);
  std::erase_if(fixedUpdating_, removing);
  for (auto& [type, list] : byType_) std::erase_if(list, removing);
  std::erase_if(pendingStart_, removing);
  std::erase_if(pendingAwake_, removing);
  std::erase_if(objects_, [this](GameObject* go) {
    if (go->removing_ && !go->tag.empty()) Retag(*go, go->tag.value());  // leaves the index
    return go->removing_;
  });
  for (auto& r : routines_) {
    Component* host = r.host.Get();
    if (host == nullptr || host->owner_->removing_) r.cancelled = true;
  }
  if (!runningRoutines_)
    std::erase_if(routines_, [](const HostedRoutine& r) { return r.cancelled; });
  // Detach the top of each removed subtree; owners free the rest.
  for (GameObject* top : tops) {
    // When the parent is going too, it frees this object along with itself. A child precedes its
    // ancestors in tops, since it is skipped once one of them is marked, so parent_ is still valid
    // here.
    if (top->parent_ != nullptr && top->parent_->removing_) continue;
    auto& list = top->parent_ ? top->parent_->children_ : roots_;
    std::erase_if(list, [&](const std::unique_ptr<GameObject>& p) { return p.get() == top; });
  }
}

}  // namespace sl
