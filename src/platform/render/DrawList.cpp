/*
 * Turns a scene into the batches for one frame. Build empties the previous result, picks the sky,
 * then takes each renderer through culling, level of detail and near fade. What survives goes
 * straight into an opaque or additive batch, or into sorting_, which is ordered at the end and cut
 * into transparent batches. The two index maps hold positions in their batch vectors, so each map
 * and its vector must be cleared together and batches may only be appended in between.
 */
#include "platform/render/DrawList.h"

#include <algorithm>
#include <array>

#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderSettings.h"

namespace sl {
namespace {

/// The six planes of a view-projection's frustum, normalised, pointing inwards.
std::array<Vector4, 6> FrustumPlanes(const Matrix4& m) {
  // glm stores columns, so after transposing, t[i] is row i. A point is inside when -w <= x <= w,
  // and likewise for y and z, which makes each plane the w row plus or minus another row.
  const Matrix4 t = glm::transpose(m);
  std::array<Vector4, 6> planes = {t[3] + t[0], t[3] - t[0], t[3] + t[1],
                                   t[3] - t[1], t[3] + t[2], t[3] - t[2]};
  for (Vector4& p : planes) {
    // Only the xyz part sets the length; dividing all four by it makes the plane equation give
    // true distances that can be compared with a radius.
    const float length = glm::length(Vector3(p));
    if (length > 0.0f) p /= length;
  }
  return planes;
}

// A sphere is rejected only when it lies wholly behind one plane: with its centre 2 outside and a
// radius of 3 it is kept.
bool SphereVisible(const std::array<Vector4, 6>& planes, const Vector3& centre, float radius) {
  for (const Vector4& p : planes)
    if (glm::dot(Vector3(p), centre) + p.w < -radius) return false;
  return true;
}

/// Distance from `eye` to the nearest point of the mesh's box placed by `model`.
float BoxDistance(const Bounds& box, const Matrix4& model, const Vector3& eye) {
  // In the mesh's own space the box is axis-aligned, so a clamp finds the point; it goes back to
  // world space to be measured. An eye inside the box gives about 0.
  const Vector3 local = Vector3(glm::inverse(model) * Vector4(eye, 1.0f));
  const Vector3 nearest = glm::clamp(local, box.min(), box.max());
  return glm::distance(Vector3(model * Vector4(nearest, 1.0f)), eye);
}

}  // namespace

void DrawList::AddToBatch(std::vector<DrawBatch>& batches,
                          std::unordered_map<Key, size_t, KeyHash>& index, const Key& key,
                          const Matrix4& model) {
  // The stored position is the size before push_back, which is exactly the slot the new batch
  // takes.
  auto [it, added] = index.try_emplace(key, batches.size());
  if (added) batches.push_back({key.mesh, key.material, {}});
  batches[it->second].models.push_back(model);
}

void DrawList::Build(Scene& scene, const Matrix4& viewProjection, const Vector3& cameraPosition,
                     NearFade nearFade, float screenScale) {
  opaque_.clear();
  transparent_.clear();
  additive_.clear();
  opaqueIndex_.clear();
  additiveIndex_.clear();
  sorting_.clear();
  sky_ = nullptr;
  if (auto* settings = scene.FindSystem<RenderSettings>())
    if (settings->skybox && settings->skybox->kind == MaterialKind::Sky)
      sky_ = settings->skybox.get();

  const auto planes = FrustumPlanes(viewProjection);
  for (GameObject* go : scene.objects()) {
    if (go->destroyed()) continue;
    int active = -1;  // asked of the hierarchy only for objects that draw something
    for (const auto& component : go->components()) {
      auto* r = dynamic_cast<MeshRenderer*>(component.get());
      if (r == nullptr || !r->enabled || !r->material) continue;
      if (active < 0) active = go->activeInHierarchy() ? 1 : 0;
      if (active == 0) break;
      const Material* material = r->material.get();
      // Handled before the mesh check, so a sky renderer needs no mesh.
      if (material->kind == MaterialKind::Sky) {
        if (sky_ == nullptr) sky_ = material;
        continue;
      }
      if (!r->mesh || r->mesh->triangleCount() == 0) continue;
      const Mesh* mesh = r->mesh.get();
      const Matrix4 model = go->transform().localToWorldMatrix();
      // Cull by the sphere around the mesh's box, grown by the largest axis scale.
      const Bounds& box = mesh->bounds();
      // The first three columns are the object's axes in world space, and their lengths are its
      // scales: with 1, 2 and 3 the radius is tripled.
      const float scale = std::max({glm::length(Vector3(model[0])), glm::length(Vector3(model[1])),
                                    glm::length(Vector3(model[2]))});
      const Vector3 centre = Vector3(model * Vector4(box.center, 1.0f));
      const float radius = glm::length(box.extents()) * scale;
      if (!SphereVisible(planes, centre, radius)) continue;
      if (!r->lods.empty() && screenScale > 0.0f) {
        // The sphere's share of the picture's height, as it would be straight ahead.
        const float distance = glm::distance(centre, cameraPosition);
        // With radius 1, screenScale 1 and distance 10 the share is 0.1. A camera inside the
        // sphere keeps the full mesh.
        if (distance > radius) mesh = r->MeshAt(radius * screenScale / distance);
      }
      const Key key{mesh, material};
      float fade = 1.0f;
      // The sphere encloses the box, so this cheap test spares distant objects the matrix inverse
      // in BoxDistance.
      if (nearFade.end > 0.0f && r->fadesNearCamera &&
          glm::distance(centre, cameraPosition) - radius < nearFade.end) {
        // The floor avoids dividing by zero when start equals end. For a band of 1 to 3, a
        // distance of 1.5 gives f = 0.25 and a fade of about 0.16.
        const float span = std::max(nearFade.end - nearFade.start, 1e-3f);
        const float f = std::clamp((BoxDistance(box, model, cameraPosition) - nearFade.start) / span, 0.0f, 1.0f);
        fade = f * f * (3.0f - 2.0f * f);  // eases out of sight rather than lingering as a ghost
        if (fade <= 0.0f) continue;
      }
      if (fade < 1.0f && material->kind != MaterialKind::Additive) {
        sorting_.push_back({glm::distance(centre, cameraPosition), key, model, fade});
        continue;
      }
      if (fade < 1.0f) {
        // Left out of additiveIndex_, so no unfaded instance can join it.
        additive_.push_back({mesh, material, {model}, fade});  // its own batch: its own fade
        continue;
      }
      switch (material->kind) {
        case MaterialKind::Lit:
        case MaterialKind::Unlit:
          AddToBatch(opaque_, opaqueIndex_, key, model);
          break;
        case MaterialKind::Additive:
          AddToBatch(additive_, additiveIndex_, key, model);
          break;
        case MaterialKind::Transparent:
          sorting_.push_back({glm::distance(centre, cameraPosition), key, model, 1.0f});
          break;
        case MaterialKind::Sky:
          break;
      }
    }
  }
  // Stable, so objects at equal distances keep their scene order.
  std::stable_sort(sorting_.begin(), sorting_.end(),
                   [](const Sortable& a, const Sortable& b) { return a.distance > b.distance; });
  for (const Sortable& s : sorting_) {
    // Only neighbours merge: A, A, B, A makes three batches, because moving the last A forward
    // would break the order.
    if (transparent_.empty() || transparent_.back().fade != s.fade ||
        !(Key{transparent_.back().mesh, transparent_.back().material} == s.key))
      transparent_.push_back({s.key.mesh, s.key.material, {}, s.fade});
    transparent_.back().models.push_back(s.model);
  }
}

}  // namespace sl
