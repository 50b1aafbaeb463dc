#pragma once
// Plain triangle geometry in the CPU: what the mesh helpers build and merge before it
// becomes a Mesh. Front faces wind counter-clockwise seen from outside.
#include <cstdint>
#include <vector>

#include "platform/core/Bounds.h"
#include "platform/core/Math.h"

namespace sl {

struct MeshData {
  std::vector<Vector3> positions;
  std::vector<Vector3> normals;   // one per position (may be left empty: computed)
  std::vector<Color32> colors;    // one per position (may be left empty: white)
  std::vector<uint32_t> indices;  // three per triangle

  /// Adds `part` moved by `transform`, its vertex colours multiplied by `tint` (white keeps
  /// them), so a rocket can be assembled from a cone, a cylinder and fins in their colours.
  void Append(const MeshData& part, const Matrix4& transform = Matrix4(1.0f), Color32 tint = {});
  /// Smooth normals: the area-weighted average of the faces around each vertex.
  void RecalculateNormals();
  /// Gives every triangle its own three vertices and face normal (faceted rocks).
  void MakeFlatShaded();
  /// Multiplies every vertex colour by `tint`.
  void Tint(Color32 tint);
  /// The box around all positions (zero size at the origin when empty).
  Bounds ComputeBounds() const;
  size_t triangleCount() const { return indices.size() / 3; }
};

}  // namespace sl
