#pragma once
// What one frame draws, worked out on the CPU: the visible renderers grouped into
// instanced batches (one per mesh and material), transparent ones ordered back to front,
// plus the sky material. Pointers are valid for the frame being built only.
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "platform/core/Math.h"

namespace sl {

class Scene;
class Mesh;
class Material;

struct DrawBatch {
  const Mesh* mesh = nullptr;
  const Material* material = nullptr;
  std::vector<Matrix4> models;  // one world matrix per instance
  /// Opacity the batch is drawn with on top of its material's (below 1: fading near the
  /// camera, drawn with the transparent ones).
  float fade = 1.0f;
};

/// The camera's near fade band (Camera::nearFadeStart / nearFadeEnd); end 0 turns it off.
struct NearFade {
  float start = 0.0f;
  float end = 0.0f;
};

class DrawList {
 public:
  /// Gathers the scene's active, enabled renderers with a mesh and a material that the
  /// view-projection's frustum contains (objects wholly outside are skipped). Inside the
  /// near fade band an object joins the transparent ones, fading with its box's distance
  /// from the camera; nearer than the band's start it is not drawn. `screenScale` is the
  /// projection's [1][1] (1 / tan of half the vertical field of view): with it, a renderer
  /// that looks small draws its simpler levels of detail; 0 draws every renderer's own mesh.
  void Build(Scene& scene, const Matrix4& viewProjection, const Vector3& cameraPosition,
             NearFade nearFade = {}, float screenScale = 0.0f);

  /// Lit and unlit: one batch per mesh and material, in order of first appearance.
  const std::vector<DrawBatch>& opaque() const { return opaque_; }
  /// Farthest first; neighbours sharing mesh and material share a batch.
  const std::vector<DrawBatch>& transparent() const { return transparent_; }
  /// Order does not matter when adding light: one batch per mesh and material.
  const std::vector<DrawBatch>& additive() const { return additive_; }
  /// The background: the scene's skybox, else the first active renderer with a Sky material.
  const Material* sky() const { return sky_; }

 private:
  struct Key {
    const Mesh* mesh;
    const Material* material;
    bool operator==(const Key&) const = default;
  };
  struct KeyHash {
    size_t operator()(const Key& k) const {
      return std::hash<const void*>()(k.mesh) * 31u ^ std::hash<const void*>()(k.material);
    }
  };
  struct Sortable {
    float distance;
    Key key;
    Matrix4 model;
    float fade;
  };
  static void AddToBatch(std::vector<DrawBatch>& batches,
                         std::unordered_map<Key, size_t, KeyHash>& index, const Key& key,
                         const Matrix4& model);

  std::vector<DrawBatch> opaque_, transparent_, additive_;
  std::unordered_map<Key, size_t, KeyHash> opaqueIndex_, additiveIndex_;
  std::vector<Sortable> sorting_;
  const Material* sky_ = nullptr;
};

}  // namespace sl
