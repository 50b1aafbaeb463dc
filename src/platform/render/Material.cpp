/*
 * Creates and copies materials and looks up their named float properties.
 */
#include "platform/render/Material.h"

namespace sl {

std::shared_ptr<Material> Material::Create(std::string name, MaterialKind kind, Color32 color) {
  auto material = std::make_shared<Material>(kind, color);
  material->name = std::move(name);
  return material;
}

// The copy takes floats_ with it, so a later SetFloat on either material leaves the other alone.
std::shared_ptr<Material> Material::Clone() const { return std::make_shared<Material>(*this); }

float Material::GetFloat(const std::string& property, float fallback) const {
  auto it = floats_.find(property);
  return it == floats_.end() ? fallback : it->second;
}

}  // namespace sl
