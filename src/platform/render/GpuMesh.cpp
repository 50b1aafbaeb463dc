/*
 * Keeps one mesh's vertices and indices in GPU buffers. Sync uploads when the data version or the
 * context has changed and otherwise returns at once; Bind then selects the vertex array for
 * drawing. The stored generation tells whether the GL names still belong to the current context.
 */
#include "platform/render/GpuMesh.h"

#include <epoxy/gl.h>

#include <cstddef>
#include <vector>

#include "platform/render/GpuContext.h"

namespace sl {
namespace {

struct PackedVertex {
  float position[3];
  float normal[3];
  uint8_t color[4];
};
// The stride and offsets below rely on there being no padding: 12 + 12 + 4 bytes.
static_assert(sizeof(PackedVertex) == 28);

}  // namespace

GpuMesh::~GpuMesh() { Release(); }

void GpuMesh::Release() {
  // The zero test matters: with nothing uploaded and no context both numbers are 0, and equality
  // alone would let the GL calls run.
  if (generation_ != 0 && generation_ == GpuContext::generation()) {
    glDeleteVertexArrays(1, &vao_);
    glDeleteBuffers(1, &vertexBuffer_);
    glDeleteBuffers(1, &indexBuffer_);
  }
  vao_ = vertexBuffer_ = indexBuffer_ = 0;
  indexCount_ = 0;
  generation_ = 0;
}

void GpuMesh::Sync(const MeshData& data, uint64_t version) {
  if (generation_ == GpuContext::generation() && version_ == version && vao_ != 0) return;
  if (generation_ != GpuContext::generation()) {
    // Made under a context that is gone: its names mean nothing now.
    vao_ = vertexBuffer_ = indexBuffer_ = 0;
    generation_ = 0;
  }
  if (vao_ == 0) {
    glGenVertexArrays(1, &vao_);
    glGenBuffers(1, &vertexBuffer_);
    glGenBuffers(1, &indexBuffer_);
    generation_ = GpuContext::generation();
  }
  std::vector<PackedVertex> packed(data.positions.size());
  for (size_t i = 0; i < packed.size(); ++i) {
    const Vector3& p = data.positions[i];
    // Normals or colours may be shorter than positions; the missing ones become straight up and
    // the default colour.
    const Vector3 n = i < data.normals.size() ? data.normals[i] : Vector3(0, 1, 0);
    const Color32 c = i < data.colors.size() ? data.colors[i] : Color32{};
    packed[i] = {{p.x, p.y, p.z}, {n.x, n.y, n.z}, {c.r, c.g, c.b, c.a}};
  }
  glBindVertexArray(vao_);
  glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(packed.size() * sizeof(PackedVertex)),
               packed.data(), GL_STATIC_DRAW);
  // The vertex array records this binding, so it must be bound first.
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer_);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER,
               static_cast<GLsizeiptr>(data.indices.size() * sizeof(uint32_t)), data.indices.data(),
               GL_STATIC_DRAW);
  const auto stride = static_cast<GLsizei>(sizeof(PackedVertex));
  glEnableVertexAttribArray(kAttrPosition);
  glVertexAttribPointer(kAttrPosition, 3, GL_FLOAT, GL_FALSE, stride,
                        reinterpret_cast<const void*>(offsetof(PackedVertex, position)));
  glEnableVertexAttribArray(kAttrNormal);
  glVertexAttribPointer(kAttrNormal, 3, GL_FLOAT, GL_FALSE, stride,
                        reinterpret_cast<const void*>(offsetof(PackedVertex, normal)));
  glEnableVertexAttribArray(kAttrColor);
  // GL_TRUE scales bytes to 0..1, so 255 reaches the shader as 1.0.
  glVertexAttribPointer(kAttrColor, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride,
                        reinterpret_cast<const void*>(offsetof(PackedVertex, color)));
  // Unbound so that later index buffer bindings do not alter this mesh.
  glBindVertexArray(0);
  indexCount_ = static_cast<int>(data.indices.size());
  version_ = version;
}

void GpuMesh::Bind() const { glBindVertexArray(vao_); }

}  // namespace sl
