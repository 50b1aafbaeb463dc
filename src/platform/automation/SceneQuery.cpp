/*
 * Picks live objects out of a scene by filter and turns objects and scenes into plain data for a
 * reply. Find walks the scene's object list once and keeps what Matches accepts; Describe reads
 * one object's fields, transform and components into ordered JSON, and CountComponents tallies
 * types over the scene. Nothing here keeps state between calls, and Find hands out the scene's own
 * pointers, not copies.
 */
#include "platform/automation/SceneQuery.h"

#include "platform/automation/JsonValues.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/render/Screen.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"

namespace sl {

namespace {
bool Matches(const GameObject& go, const SceneQuery::Filter& filter) {
  if (filter.tag && go.tag != *filter.tag) return false;
  if (filter.name) {
    // With a slash, as in "Hud/Play", the whole path must be equal; plain "Play" is compared with
    // the object's own name, so several objects can match.
    const bool isPath = filter.name->find('/') != std::string::npos;
    if ((isPath ? go.path() : go.name) != *filter.name) return false;
  }
  if (filter.component) {
    bool has = false;
    for (auto& c : go.components()) has = has || *filter.component == c->TypeName();
    if (!has) return false;
  }
  return true;
}
}  // namespace

std::vector<GameObject*> SceneQuery::Find(const Scene& scene, const Filter& filter) {
  std::vector<GameObject*> found;
  // Matches skips unset fields, so without this an empty filter would accept every object.
  if (!filter.tag && !filter.name && !filter.component) return found;
  for (GameObject* go : scene.objects()) {
    bool destroyed = false;
    // Climbs to the root, because a child of a destroyed parent counts as destroyed even when its
    // own flag is unset.
    for (const GameObject* p = go; p != nullptr && !destroyed; p = p->parent())
      destroyed = p->destroyed();
    if (!destroyed && Matches(*go, filter)) found.push_back(go);
  }
  return found;
}

SceneQuery::Json SceneQuery::Describe(const GameObject& object) {
  Json components = Json::array();
  for (auto& c : object.components()) components.push_back(c->TypeName());
  Json out = Json::object();
  out["id"] = object.id();
  out["name"] = object.name;
  out["tag"] = object.tag.value();
  out["active"] = object.activeInHierarchy();
  out["path"] = object.path();
  out["position"] = JsonValues::FromVector(object.transform().position());
  out["scale"] = JsonValues::FromVector(object.transform().lossyScale());
  out["components"] = std::move(components);
  // A widget's place on the window: where a finger finds it, in window pixels.
  if (object.GetComponent<RectTransform>() != nullptr) {
    const UiRect rect = RectTransform::FrameOf(&object).CanvasRect();
    const UiSpace window = Canvas::ScreenMapping(Screen::width(), Screen::height());
    const Vector2 min = window.Apply(rect.min), max = window.Apply(rect.max);
    // Two corners, not a corner and a size; objects without a RectTransform get no such key.
    out["screenRect"] = Json::array({min.x, min.y, max.x, max.y});
  }
  return out;
}

std::map<std::string, int> SceneQuery::CountComponents(const Scene& scene) {
  std::map<std::string, int> counts;
  // A new key starts at 0, so types the scene lacks are absent rather than zero.
  for (const Component* c : scene.components()) ++counts[c->TypeName()];
  return counts;
}

}  // namespace sl
