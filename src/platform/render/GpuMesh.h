#pragma once
// The GPU side of a Mesh: a vertex array with the mesh's vertex and index buffers, made in
// one GL context and refreshed when the mesh's geometry changes. Renderer internal.
#include <cstdint>

#include "platform/render/MeshData.h"

namespace sl {

/// Attribute slots shared by the mesh shaders.
enum GpuAttribute : unsigned {
  kAttrPosition = 0,
  kAttrNormal = 1,
  kAttrColor = 2,
  kAttrModel = 3,         // four columns: 3..6
  kAttrNormalMatrix = 7,  // three columns: 7..9
};

class GpuMesh {
 public:
  GpuMesh() = default;
  ~GpuMesh();
  GpuMesh(const GpuMesh&) = delete;
  GpuMesh& operator=(const GpuMesh&) = delete;

  /// Uploads the geometry unless this copy is current for the context and version.
  void Sync(const MeshData& data, uint64_t version);
  /// Binds the vertex array (the instance attributes are set by the caller).
  void Bind() const;
  int indexCount() const { return indexCount_; }

 private:
  void Release();
  unsigned vao_ = 0;
  unsigned vertexBuffer_ = 0;
  unsigned indexBuffer_ = 0;
  int indexCount_ = 0;
  uint64_t generation_ = 0;
  uint64_t version_ = 0;
};

}  // namespace sl
