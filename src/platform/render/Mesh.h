#pragma once
// Triangle geometry shared by every renderer that draws it (a wave of asteroids shares
// one mesh), with its local bounding box. The GPU copy is made when first drawn.
#include <cstdint>
#include <memory>
#include <string>

#include "platform/core/Asset.h"
#include "platform/core/Bounds.h"
#include "platform/render/MeshData.h"

namespace sl {

class GpuMesh;  // the renderer's GPU buffers for a mesh

class Mesh : public Asset {
 public:
  explicit Mesh(std::string meshName = {}, MeshData data = {});
  ~Mesh() override;
  Mesh(const Mesh&) = delete;
  Mesh& operator=(const Mesh&) = delete;

  static std::shared_ptr<Mesh> Create(std::string meshName, MeshData data);

  /// Replaces the geometry. Missing normals are computed, missing colours are white; a
  /// triangle with an index past the vertices is dropped (one log line for the mesh).
  void SetData(MeshData data);
  const MeshData& data() const { return data_; }
  /// Box around the vertices in the mesh's own units (the object's scale not applied).
  const Bounds& bounds() const { return bounds_; }
  int vertexCount() const { return static_cast<int>(data_.positions.size()); }
  int triangleCount() const { return static_cast<int>(data_.triangleCount()); }
  /// Changes whenever the geometry does (the GPU copy is refreshed on the next draw).
  uint64_t version() const { return version_; }

  /// Renderer internal: the GPU buffers, made or refreshed for the current GL context.
  GpuMesh& gpu() const;

 private:
  MeshData data_;
  Bounds bounds_;
  uint64_t version_ = 0;
  mutable std::unique_ptr<GpuMesh> gpu_;
};

}  // namespace sl
