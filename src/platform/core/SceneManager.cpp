/*
 * Keeps scene builders by index and one active scene in a single state shared by the static
 * methods. A requested index waits in pending until ApplyPendingLoad hands it to LoadSceneNow,
 * which tears the old scene down, replaces it and runs the builder on the new one. An index must
 * be registered before its load is carried out.
 */
#include "platform/core/SceneManager.h"

#include <map>
#include <optional>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"

namespace sl {

namespace {
struct Entry {
  std::string name;
  SceneManager::Builder builder;
};
struct State {
  std::map<int, Entry> scenes;
  std::unique_ptr<Scene> active = std::make_unique<Scene>("(none)");
  std::optional<int> pending;
  int loading = -1;
  int64_t loads = 0;
};
State& state() {
  static State s;
  return s;
}
}  // namespace

void SceneManager::Register(int buildIndex, const std::string& name, Builder builder) {
  state().scenes[buildIndex] = Entry{name, std::move(builder)};
}

// There is one slot, so the last request wins: LoadScene(1) then LoadScene(2) loads only 2.
void SceneManager::LoadScene(int buildIndex) { state().pending = buildIndex; }

bool SceneManager::HasPendingLoad() { return state().pending.has_value(); }

int SceneManager::loadingBuildIndex() { return state().loading; }

void SceneManager::LoadSceneNow(int buildIndex) {
  State& s = state();
  // Cleared first, so a LoadScene call made during teardown or building stays pending, and an
  // unknown index is not tried again.
  s.pending.reset();
  auto it = s.scenes.find(buildIndex);
  if (it == s.scenes.end()) {
    Log::Error("No scene with build index " + std::to_string(buildIndex));
    return;
  }
  // The old scene stays the active one while its objects say goodbye.
  s.loading = buildIndex;
  s.active->Teardown();
  s.loading = -1;
  // Active before its builder runs, so a parentless Instantiate in the builder lands in the new
  // scene.
  s.active = std::make_unique<Scene>(it->second.name, buildIndex);
  ++s.loads;
  Scene& scene = *s.active;
  scene.BeginBuild();
  it->second.builder(scene);
  scene.EndBuild();
}

void SceneManager::ApplyPendingLoad() {
  State& s = state();
  if (!s.pending) return;
  const int index = *s.pending;
  LoadSceneNow(index);
}

Scene& SceneManager::ActiveScene() { return *state().active; }

int64_t SceneManager::loads() { return state().loads; }

int SceneManager::activeBuildIndex() { return state().active->buildIndex(); }

// The load count is kept, so later scenes still get fresh numbers.
void SceneManager::Reset() {
  State& s = state();
  s.active->Teardown();
  s.active = std::make_unique<Scene>("(none)");
  s.pending.reset();
  s.scenes.clear();
}

GameObject& Instantiate(const GameObject& original, const Vector3& position,
                        const Quaternion& rotation, GameObject* parent) {
  Scene& scene = parent ? parent->scene() : SceneManager::ActiveScene();
  return scene.Instantiate(original, position, rotation, parent);
}

GameObject& Instantiate(const GameObject& original, GameObject* parent) {
  Scene& scene = parent ? parent->scene() : SceneManager::ActiveScene();
  return scene.Instantiate(original, parent);
}

}  // namespace sl
