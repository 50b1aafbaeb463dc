#pragma once
// The resource registry: templates (prefabs) by path, kept in a dormant scene outside any
// running scene, and shared assets (pictures, sounds) by path, listed per folder.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Asset.h"
#include "platform/core/GameObject.h"

namespace sl {

class Resources {
 public:
  /// A new empty template under `path` ("Prefabs/planet12"); replaces an older one.
  static GameObject& CreateTemplate(const std::string& path, const std::string& name);
  /// The template under `path`, or nullptr.
  static GameObject* Load(const std::string& path);
  /// Registers an asset under "Folder/name"; LoadAll lists a folder in registration order.
  static void RegisterAsset(const std::string& path, std::shared_ptr<Asset> asset);
  static std::shared_ptr<Asset> LoadAsset(const std::string& path);
  template <class T>
  static std::vector<std::shared_ptr<T>> LoadAll(const std::string& folder) {
    std::vector<std::shared_ptr<T>> out;
    for (auto& a : AssetsIn(folder))
      if (auto t = std::dynamic_pointer_cast<T>(a)) out.push_back(t);
    return out;
  }
  static std::vector<std::shared_ptr<Asset>> AssetsIn(const std::string& folder);
  /// The dormant scene that holds templates (for building template trees).
  static Scene& TemplateScene();
  /// Drops everything, registrations still waiting included.
  static void Clear();

  /// Registration that may wait until the first picture is on the screen: `work` registers
  /// the templates or assets under `paths` (a path ending in "/" stands for its folder).
  /// It runs at the latest when a lookup (Load, LoadAsset, AssetsIn) asks for one of them,
  /// so nothing is ever missing for being late; else when RegisterWaiting calls for it.
  static void RegisterLater(std::vector<std::string> paths, std::function<void()> work);
  /// Runs the oldest registration still waiting; false when none was waiting.
  static bool RegisterWaiting();
};

}  // namespace sl
