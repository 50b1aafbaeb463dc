/*
 * Keeps one program-wide registry of templates and shared assets by path, with a queue of
 * registrations that have been put off. A lookup first runs the queued work that covers its path
 * and only then searches, so late work is done just in time. Templates are objects in a dormant
 * scene reached through references, while assets are held by shared pointer.
 */
#include "platform/core/Resources.h"

#include <deque>
#include <map>

#include "platform/core/Scene.h"

namespace sl {

namespace {
struct Registry {
  std::unique_ptr<Scene> templates = std::make_unique<Scene>("(templates)", -1, true);
  std::map<std::string, Ref<GameObject>> byPath;
  // Searched from the front instead of kept in a map, because AssetsIn has to give assets in the
  // order they were registered.
  std::vector<std::pair<std::string, std::shared_ptr<Asset>>> assets;
  struct Waiting {
    std::vector<std::string> paths;
    std::function<void()> work;
  };
  std::deque<Waiting> waiting;
};
Registry& registry() {
  static Registry r;
  return r;
}

bool IsFolder(const std::string& path) { return !path.empty() && path.back() == '/'; }

// Runs, oldest first, each waiting registration that `covers` one of its paths. Each is
// taken off the queue before it runs: its own lookups must not run it again.
template <class Covers>
void RegisterWaitingFor(Covers covers) {
  auto& waiting = registry().waiting;
  for (size_t i = 0; i < waiting.size();) {
    bool match = false;
    for (const std::string& path : waiting[i].paths) match = match || covers(path);
    if (!match) {
      ++i;
      continue;
    }
    std::function<void()> work = std::move(waiting[i].work);
    waiting.erase(waiting.begin() + static_cast<std::ptrdiff_t>(i));
    work();
    i = 0;  // the work may have changed the queue
  }
}

// Before a lookup of `path`: what registers it.
void RegisterWaitingForPath(const std::string& path) {
  if (registry().waiting.empty()) return;
  // A key ending in "/" covers whatever lies below it: "Sounds/" covers "Sounds/hit", while the
  // key "Sounds/hit" covers that one path only.
  RegisterWaitingFor([&path](const std::string& key) { return IsFolder(key) ? path.starts_with(key) : path == key; });
}
}  // namespace

GameObject& Resources::CreateTemplate(const std::string& path, const std::string& name) {
  Registry& r = registry();
  // Waiting registrations are not run here, as this is a call that such work itself makes.
  if (auto it = r.byPath.find(path); it != r.byPath.end())
    if (GameObject* old = it->second.Get()) Destroy(*old);
  GameObject& go = r.templates->CreateObject(name);
  r.byPath[path] = Ref<GameObject>(&go);
  return go;
}

GameObject* Resources::Load(const std::string& path) {
  RegisterWaitingForPath(path);
  Registry& r = registry();
  auto it = r.byPath.find(path);
  return it == r.byPath.end() ? nullptr : it->second.Get();
}

void Resources::RegisterAsset(const std::string& path, std::shared_ptr<Asset> asset) {
  Registry& r = registry();
  // Replacing in place keeps the path's position in its folder's listing and leaves one entry per
  // path, so LoadAsset can stop at the first match.
  for (auto& entry : r.assets) {
    if (entry.first == path) {
      entry.second = std::move(asset);
      return;
    }
  }
  r.assets.emplace_back(path, std::move(asset));
}

std::shared_ptr<Asset> Resources::LoadAsset(const std::string& path) {
  RegisterWaitingForPath(path);
  for (auto& entry : registry().assets)
    if (entry.first == path) return entry.second;
  return nullptr;
}

std::vector<std::shared_ptr<Asset>> Resources::AssetsIn(const std::string& folder) {
  std::vector<std::shared_ptr<Asset>> out;
  const std::string prefix = folder + "/";
  if (!registry().waiting.empty())
    RegisterWaitingFor([&prefix](const std::string& key) {
      // For folder "Sounds/ui" the prefix is "Sounds/ui/". The key "Sounds/ui/click" lies inside
      // it and "Sounds/" encloses it, so both run; "Sounds/uix" matches neither test, thanks to
      // the added slash.
      return key.starts_with(prefix) || (IsFolder(key) && prefix.starts_with(key));
    });
  for (auto& entry : registry().assets)
    if (entry.first.compare(0, prefix.size(), prefix) == 0) out.push_back(entry.second);
  return out;
}

Scene& Resources::TemplateScene() { return *registry().templates; }

void Resources::Clear() {
  Registry& r = registry();
  r.byPath.clear();
  r.assets.clear();
  r.waiting.clear();
  r.templates = std::make_unique<Scene>("(templates)", -1, true);
}

void Resources::RegisterLater(std::vector<std::string> paths, std::function<void()> work) {
  registry().waiting.push_back({std::move(paths), std::move(work)});
}

bool Resources::RegisterWaiting() {
  auto& waiting = registry().waiting;
  if (waiting.empty()) return false;
  // Taken off the queue before it runs, so that lookups made by the work cannot start it a second
  // time.
  std::function<void()> work = std::move(waiting.front().work);
  waiting.pop_front();
  work();
  return true;
}

}  // namespace sl
