#pragma once
// Draws a mesh with a material at its object's transform, while the component is enabled
// and its object is active in the hierarchy. Renderers sharing a mesh and a material are
// drawn together in one instanced call.
#include <memory>
#include <vector>

#include "platform/core/Component.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"

namespace sl {

class MeshRenderer : public Component {
  SL_COMPONENT(MeshRenderer)
 public:
  MeshRenderer() = default;
  MeshRenderer(std::shared_ptr<Mesh> meshAsset, std::shared_ptr<Material> materialAsset)
      : mesh(std::move(meshAsset)), material(std::move(materialAsset)) {}
  /// A copy (template instancing) shares the original's material until it asks for its own.
  MeshRenderer(const MeshRenderer& other)
      : Component(other), mesh(other.mesh), material(other.material),
        fadesNearCamera(other.fadesNearCamera), lods(other.lods) {}

  void Reflect(FieldVisitor& v) override;

  /// This renderer's own material: the shared one is cloned on the first call, so changing
  /// it changes no other renderer (the object then leaves its shared batch). Returns the
  /// same copy afterwards; a renderer without a material gets a white lit one.
  Material& UniqueMaterial();

  std::shared_ptr<Mesh> mesh;
  std::shared_ptr<Material> material;
  /// Fades out when it comes close to a camera with a near fade band (Camera); false for
  /// what the camera is meant to watch up close (the player's rocket).
  bool fadesNearCamera = true;

  /// A simpler mesh drawn instead of `mesh` while the object looks small: its bounding
  /// sphere spans less than `screenHeight` of the picture's height.
  struct Lod {
    std::shared_ptr<Mesh> mesh;
    float screenHeight = 0.0f;
  };
  /// Levels of detail, coarser ones with smaller `screenHeight` later; empty draws `mesh`
  /// at any distance. The box of `mesh` decides visibility for all of them.
  std::vector<Lod> lods;

  /// The mesh to draw at an on-screen height of `screenHeight` (a fraction of the picture).
  const Mesh* MeshAt(float screenHeight) const;

 private:
  std::weak_ptr<Material> ownCopy_;  // the clone UniqueMaterial made, if still in use
};

}  // namespace sl
