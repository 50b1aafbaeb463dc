#pragma once
// How a surface is shaded. Materials are shared by reference: every renderer holding the
// same material changes with it (the night cycle fades the sky this way). A component
// that wants its own colour takes a Clone().
#include <map>
#include <memory>
#include <string>

#include "platform/core/Asset.h"
#include "platform/core/Math.h"

namespace sl {

enum class MaterialKind {
  Lit,          // opaque, lit by the scene's lights
  Unlit,        // opaque, its own colour whatever the light
  Transparent,  // unlit, blended by the colour's alpha, drawn back to front
  Additive,     // unlit, adds its colour x alpha (flames, glows, nebulas)
  Sky,          // the background: stars and nebula, scaled by "_Exposure"
};

class Material : public Asset {
 public:
  Material() = default;
  Material(MaterialKind materialKind, Color32 materialColor)
      : kind(materialKind), color(materialColor) {}
  static std::shared_ptr<Material> Create(std::string name, MaterialKind kind, Color32 color = {});

  /// A separate copy (same name, kind, colour and properties).
  std::shared_ptr<Material> Clone() const;

  void SetFloat(const std::string& property, float value) { floats_[property] = value; }
  /// The property's value, or `fallback` when it was never set.
  float GetFloat(const std::string& property, float fallback = 0.0f) const;
  bool HasFloat(const std::string& property) const { return floats_.count(property) != 0; }
  const std::map<std::string, float>& floats() const { return floats_; }

  MaterialKind kind = MaterialKind::Lit;
  /// Multiplies the vertex colours; alpha drives Transparent and Additive.
  Color32 color;
  /// Light the surface gives off itself (lit materials): shows in the dark.
  Color32 emission{0, 0, 0, 255};
  /// A lamp of the surface's own that shines on it from the viewer's side and lights
  /// nothing else (lit materials): keeps a model readable when the scene goes dark.
  Color32 fillLight{0, 0, 0, 255};
  /// Strength of the highlight on lit materials (0 matte).
  float specular = 0.25f;
  /// Highlight tightness on lit materials.
  float shininess = 24.0f;

 private:
  std::map<std::string, float> floats_;
};

// Float properties the renderer reads:
//   "_Exposure"  (Sky) brightness of the sky; 0 or less is black. Default 1.
//   "_Softness"  (Transparent, Additive) fades the edges of round shapes, for glows and
//                nebulas; 0 (default) draws the surface evenly.
//   "_DimWithLight" (Unlit, Transparent, Additive) 0..1: how far the colour follows the main
//                light's intensity (1: dark when the main light is off, as lit surfaces
//                are); 0 (default) keeps its own colour whatever the light.
//   "_RimLight"  (Lit) 0..1: how much of the scene's rim light (RenderSettings::rimLight)
//                the surface's outline takes; 0 (default) none.

}  // namespace sl
