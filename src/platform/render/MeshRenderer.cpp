/*
 * Picks the mesh for a given size on screen and gives a renderer its own material on demand.
 */
#include "platform/render/MeshRenderer.h"

namespace sl {

void MeshRenderer::Reflect(FieldVisitor& v) {
  SL_ASSET(mesh);
  SL_ASSET(material);
  SL_FIELD(fadesNearCamera);
}

const Mesh* MeshRenderer::MeshAt(float screenHeight) const {
  const Mesh* chosen = mesh.get();
  for (const Lod& lod : lods) {
    // Needs lods sorted from largest to smallest screenHeight: with 0.3 and 0.1, a height of 0.2
    // takes the first.
    if (screenHeight >= lod.screenHeight) break;
    if (lod.mesh && lod.mesh->triangleCount() > 0) chosen = lod.mesh.get();
  }
  return chosen;
}

Material& MeshRenderer::UniqueMaterial() {
  // Assigning another material breaks the match, so the next call clones again.
  if (!material || ownCopy_.lock() != material) {
    material = material ? material->Clone() : Material::Create("Material", MaterialKind::Lit);
    ownCopy_ = material;
  }
  return *material;
}

}  // namespace sl
