#pragma once
// Pieces the rocket models are assembled from, each placed by position, Euler angles
// (degrees) and size in the model's own units, with Y along the rocket.
#include "platform/core/Math.h"
#include "platform/render/MeshData.h"

namespace starlift {

class RocketParts {
 public:
  /// Translation x rotation x scale.
  static sl::Matrix4 At(sl::Vector3 position, sl::Vector3 eulerDeg = sl::Vector3(0.0f),
                        sl::Vector3 size = sl::Vector3(1.0f));

  /// An upright cylinder of radius r and height h centred at `centre`.
  static void Tube(sl::MeshData& into, sl::Vector3 centre, float r, float h, sl::Color32 color,
                   int segments = 24);
  /// A cone standing on its base, base centre at `base`, tip h above.
  static void Nose(sl::MeshData& into, sl::Vector3 base, float r, float h, sl::Color32 color,
                   int segments = 24);
  /// An engine bell hanging from `top`, widening to radius r at h below it.
  static void Bell(sl::MeshData& into, sl::Vector3 top, float r, float h, sl::Color32 color);
  /// `count` flat fins around the Y axis, starting at `firstAngle` degrees; each fin reaches
  /// from `inner` to `inner + reach` out and spans `span` along Y around `centreY`.
  static void Fins(sl::MeshData& into, int count, float firstAngle, float inner, float reach,
                   float span, float centreY, float thickness, sl::Color32 color);
  static void Block(sl::MeshData& into, sl::Vector3 centre, sl::Vector3 size, sl::Color32 color,
                    sl::Vector3 eulerDeg = sl::Vector3(0.0f));
  static void Ball(sl::MeshData& into, sl::Vector3 centre, sl::Vector3 size, sl::Color32 color);

  /// The exhaust: a long soft outer cone and a short bright core, both hanging down from
  /// the origin (drawn additively, so the colours add up to a hot centre).
  /// The speed trail under the flame: a thin, faint cone one unit long, hanging down.
  static sl::MeshData Trail(float width);
  static sl::MeshData Flame(float length, float width);
};

}  // namespace starlift
