#pragma once
// Looks at the running scene for the automation protocol: finding objects by tag, name,
// path or component type, and describing them.
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

namespace sl {

class GameObject;
class Scene;

class SceneQuery {
 public:
  using Json = nlohmann::ordered_json;

  /// What every found object must match; an empty filter matches nothing.
  struct Filter {
    std::optional<std::string> tag;
    std::optional<std::string> name;  // a name, or a path from the root when it has a "/"
    std::optional<std::string> component;
  };

  /// Every object of the scene that matches, inactive ones included, in creation order;
  /// objects already destroyed (removed at the end of this frame) are left out.
  static std::vector<GameObject*> Find(const Scene& scene, const Filter& filter);
  /// {"id","name","tag","active","path","position","scale","components"}.
  static Json Describe(const GameObject& object);
  /// Components per type name, over the whole scene.
  static std::map<std::string, int> CountComponents(const Scene& scene);
};

}  // namespace sl
