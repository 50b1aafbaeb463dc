/*
 * Keeps one registry, built on first use, of template objects and shared assets looked up by path.
 * A dormant scene owns the template objects, while the path map holds only references to them.
 * Assets sit in a plain vector searched from the front, which gives folder listings their order.
 */
#include "platform/core/Resources.h"

#include <map>

#include "platform/core/Scene.h"

namespace sl {

namespace {
struct Registry {
  std::unique_ptr<Scene> templates = std::make_unique<Scene>("(templates)", -1, true);
  std::map<std::string, Ref<GameObject>> byPath;
  std::vector<std::pair<std::string, std::shared_ptr<Asset>>> assets;
};
Registry& registry() {
  static Registry r;
  return r;
}
}  // namespace

GameObject& Resources::CreateTemplate(const std::string& path, const std::string& name) {
  Registry& r = registry();
  if (auto it = r.byPath.find(path); it != r.byPath.end())
    if (GameObject* old = it->second.Get()) Destroy(*old);
  GameObject& go = r.templates->CreateObject(name);
  r.byPath[path] = Ref<GameObject>(&go);
  return go;
}

GameObject* Resources::Load(const std::string& path) {
  Registry& r = registry();
  auto it = r.byPath.find(path);
  // An unknown path and a reference that no longer resolves both give nullptr.
  return it == r.byPath.end() ? nullptr : it->second.Get();
}

void Resources::RegisterAsset(const std::string& path, std::shared_ptr<Asset> asset) {
  Registry& r = registry();
  for (auto& entry : r.assets) {
    if (entry.first == path) {
      // Replacing in place keeps the path's position, so folder listings do not change order.
      entry.second = std::move(asset);
      return;
    }
  }
  r.assets.emplace_back(path, std::move(asset));
}

std::shared_ptr<Asset> Resources::LoadAsset(const std::string& path) {
  for (auto& entry : registry().assets)
    if (entry.first == path) return entry.second;
  return nullptr;
}

std::vector<std::shared_ptr<Asset>> Resources::AssetsIn(const std::string& folder) {
  std::vector<std::shared_ptr<Asset>> out;
  // The added slash makes "Art" match "Art/a" and "Art/ui/b" but not "Artwork/c".
  const std::string prefix = folder + "/";
  for (auto& entry : registry().assets)
    if (entry.first.compare(0, prefix.size(), prefix) == 0) out.push_back(entry.second);
  return out;
}

Scene& Resources::TemplateScene() { return *registry().templates; }

void Resources::Clear() {
  Registry& r = registry();
  r.byPath.clear();
  r.assets.clear();
  r.templates = std::make_unique<Scene>("(templates)", -1, true);
}

}  // namespace sl
