#include "platform/render/MeshRenderer.h"

namespace sl {

void MeshRenderer::Reflect(FieldVisitor& v) {
  SL_ASSET(mesh);
  SL_ASSET(material);
  SL_FIELD(fadesNearCamera);
}

Material& MeshRenderer::UniqueMaterial() {
  if (!material || ownCopy_.lock() != material) {
    material = material ? material->Clone() : Material::Create("Material", MaterialKind::Lit);
    ownCopy_ = material;
  }
  return *material;
}

}  // namespace sl
