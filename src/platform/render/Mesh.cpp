/*
 * Checks and completes geometry on its way into a Mesh, then uploads it lazily: SetData raises the
 * version, and gpu() passes that version to GpuMesh::Sync at draw time.
 */
#include "platform/render/Mesh.h"

#include "platform/core/Log.h"
#include "platform/render/GpuMesh.h"

namespace sl {

Mesh::Mesh(std::string meshName, MeshData data) {
  name = std::move(meshName);
  SetData(std::move(data));
}

// Defined here because unique_ptr needs the complete GpuMesh type to delete it.
Mesh::~Mesh() = default;

std::shared_ptr<Mesh> Mesh::Create(std::string meshName, MeshData data) {
  return std::make_shared<Mesh>(std::move(meshName), std::move(data));
}

void Mesh::SetData(MeshData data) {
  const size_t vertices = data.positions.size();
  std::vector<uint32_t> kept;
  kept.reserve(data.indices.size());
  size_t dropped = 0;
  for (size_t i = 0; i + 2 < data.indices.size(); i += 3) {
    const uint32_t a = data.indices[i], b = data.indices[i + 1], c = data.indices[i + 2];
    if (a >= vertices || b >= vertices || c >= vertices) {
      ++dropped;
      continue;
    }
    kept.insert(kept.end(), {a, b, c});
  }
  // The count covers whole triangles only; with 7 indices the loop reads two triangles and the
  // seventh index is the incomplete rest.
  if (dropped > 0 || data.indices.size() % 3 != 0)
    Log::Warning("Mesh '" + name + "': " + std::to_string(dropped) + " triangles point past its " +
                 std::to_string(vertices) + " vertices or are incomplete; dropped");
  data.indices = std::move(kept);
  if (data.normals.size() != vertices) data.RecalculateNormals();
  if (data.colors.size() != vertices) data.colors.resize(vertices, Color32{});
  bounds_ = data.ComputeBounds();
  data_ = std::move(data);
  // The constructor's call makes this 1, which differs from the 0 a new GpuMesh starts with.
  ++version_;
}

GpuMesh& Mesh::gpu() const {
  if (!gpu_) gpu_ = std::make_unique<GpuMesh>();
  gpu_->Sync(data_, version_);
  return *gpu_;
}

}  // namespace sl
