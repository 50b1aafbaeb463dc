/*
 * Merges, shades, tints and measures plain triangle lists. Normals and colours are parallel to the
 * positions, so each method that needs them first fills whichever array has the wrong length.
 * Normals with no usable direction become +Y, which keeps zero-length vectors and divisions by
 * zero out of the result.
 */
#include "platform/render/MeshData.h"

#include <glm/gtc/matrix_inverse.hpp>

namespace sl {
namespace {

Color32 Multiply(Color32 a, Color32 b) {
  auto mul = [](uint8_t x, uint8_t y) {
    // Treats 255 as 1.0 and rounds to nearest: 255 x 255 stays 255, and 128 x 128 gives (16384 +
    // 127) / 255 = 64.
    return static_cast<uint8_t>((static_cast<unsigned>(x) * y + 127) / 255);
  };
  return {mul(a.r, b.r), mul(a.g, b.g), mul(a.b, b.b), mul(a.a, b.a)};
}

}  // namespace

void MeshData::Append(const MeshData& part, const Matrix4& transform, Color32 tint) {
  // Taken before any vertex is added: the part's index 0 must land on the first new position.
  const auto base = static_cast<uint32_t>(positions.size());
  // Pad this mesh's optional arrays so both halves stay aligned with the positions.
  if (normals.size() != positions.size()) RecalculateNormals();
  if (colors.size() != positions.size()) colors.resize(positions.size(), Color32{});

  // The copy lets missing normals be computed without touching the caller's part, and keeps the
  // loops finite when a mesh is appended to itself.
  MeshData source = part;
  if (source.normals.size() != source.positions.size()) source.RecalculateNormals();
  // The inverse transpose keeps normals perpendicular under uneven scale: stretching x by 2 turns
  // the direction (1, 1, 0) into (0.5, 1, 0) before it is normalised.
  const glm::mat3 normalMatrix = glm::inverseTranspose(glm::mat3(transform));
  for (size_t i = 0; i < source.positions.size(); ++i) {
    positions.push_back(Vector3(transform * Vector4(source.positions[i], 1.0f)));
    Vector3 n = normalMatrix * source.normals[i];
    const float length = glm::length(n);
    normals.push_back(length > 0.0f ? n / length : Vector3(0, 1, 0));
    const Color32 c = i < source.colors.size() ? source.colors[i] : Color32{};
    colors.push_back(Multiply(c, tint));
  }
  // A mirroring transform turns the triangles inside out; swap their winding back.
  const bool mirrored = glm::determinant(glm::mat3(transform)) < 0.0f;
  for (size_t i = 0; i + 2 < source.indices.size(); i += 3) {
    indices.push_back(base + source.indices[i]);
    indices.push_back(base + source.indices[mirrored ? i + 2 : i + 1]);
    indices.push_back(base + source.indices[mirrored ? i + 1 : i + 2]);
  }
}

void MeshData::RecalculateNormals() {
  normals.assign(positions.size(), Vector3(0.0f));
  for (size_t i = 0; i + 2 < indices.size(); i += 3) {
    const uint32_t a = indices[i], b = indices[i + 1], c = indices[i + 2];
    // Indices are checked here because this can run on raw geometry, before Mesh::SetData has
    // filtered it.
    if (a >= positions.size() || b >= positions.size() || c >= positions.size()) continue;
    // The cross product's length is twice the area: larger faces weigh more.
    const Vector3 face = glm::cross(positions[b] - positions[a], positions[c] - positions[a]);
    normals[a] += face;
    normals[b] += face;
    normals[c] += face;
  }
  for (Vector3& n : normals) {
    const float length = glm::length(n);
    n = length > 0.0f ? n / length : Vector3(0, 1, 0);
  }
}

void MeshData::MakeFlatShaded() {
  // Built aside because the old vertices are still read while new ones are written. Two triangles
  // sharing an edge go from 4 vertices to 6, and vertices used by no triangle disappear.
  MeshData flat;
  flat.positions.reserve(indices.size());
  for (size_t i = 0; i + 2 < indices.size(); i += 3) {
    const uint32_t tri[3] = {indices[i], indices[i + 1], indices[i + 2]};
    if (tri[0] >= positions.size() || tri[1] >= positions.size() || tri[2] >= positions.size())
      continue;
    Vector3 face =
        glm::cross(positions[tri[1]] - positions[tri[0]], positions[tri[2]] - positions[tri[0]]);
    const float length = glm::length(face);
    face = length > 0.0f ? face / length : Vector3(0, 1, 0);
    for (uint32_t v : tri) {
      flat.indices.push_back(static_cast<uint32_t>(flat.positions.size()));
      flat.positions.push_back(positions[v]);
      flat.normals.push_back(face);
      flat.colors.push_back(v < colors.size() ? colors[v] : Color32{});
    }
  }
  *this = std::move(flat);
}

void MeshData::Tint(Color32 tint) {
  if (colors.size() != positions.size()) colors.resize(positions.size(), Color32{});
  for (Color32& c : colors) c = Multiply(c, tint);
}

Bounds MeshData::ComputeBounds() const {
  if (positions.empty()) return {};
  // Starts from a real vertex, not from zero, so a mesh away from the origin does not get a box
  // stretched to reach it.
  Vector3 lo = positions[0], hi = positions[0];
  for (const Vector3& p : positions) {
    lo = glm::min(lo, p);
    hi = glm::max(hi, p);
  }
  return Bounds::FromMinMax(lo, hi);
}

}  // namespace sl
