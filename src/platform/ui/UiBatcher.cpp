/*
 * Gathers triangles into one vertex list and draws it whenever the texture has to change. A frame
 * runs Begin, then Add in back-to-front order, then End, which draws the last run. Depth testing
 * is off, so the order of the Add calls decides what covers what. The GL objects are made on the
 * first Begin and again when GpuContext reports another generation; generation_ remembers which
 * context they belong to, 0 meaning none.
 */
#include "platform/ui/UiBatcher.h"

#include <epoxy/gl.h>

#include <cstddef>

#include "platform/render/GpuContext.h"
#include "platform/render/Shader.h"
#include "platform/render/Texture.h"

namespace sl {

namespace {
// Window pixels have y down and clip space has y up, hence the flipped y: pixel row 0 lands at +1
// and row uScreen.y at -1. The attribute locations must match those set in MakeGpuObjects.
const char* kVertexShader = R"(#version 330 core
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
layout(location = 3) in vec2 aLocal;
layout(location = 4) in vec3 aShape;
uniform vec2 uScreen;
out vec2 vUv;
out vec4 vColor;
out vec2 vLocal;
out vec3 vShape;
void main() {
  gl_Position = vec4(aPosition.x / uScreen.x * 2.0 - 1.0, 1.0 - aPosition.y / uScreen.y * 2.0, 0.0, 1.0);
  vUv = aUv;
  vColor = aColor;
  vLocal = aLocal;
  vShape = aShape;
}
)";

// Rounded corners come from the distance to a rounded box, one pixel of smoothing wide.
const char* kFragmentShader = R"(#version 330 core
in vec2 vUv;
in vec4 vColor;
in vec2 vLocal;
in vec3 vShape;
uniform sampler2D uTexture;
out vec4 fragColor;
void main() {
  vec4 texel = texture(uTexture, vUv);
  vec4 c = (vUv.x < -0.5 ? vec4(1.0) : texel) * vColor;  // u < 0: plain colour
  float radius = vShape.z;
  if (radius > 0.0) {
    vec2 q = abs(vLocal) - (vShape.xy - vec2(radius));
    float d = length(max(q, 0.0)) + min(max(q.x, q.y), 0.0) - radius;
    c.a *= clamp(0.5 - d, 0.0, 1.0);
  }
  fragColor = c;
}
)";
}  // namespace

UiBatcher::UiBatcher() = default;

UiBatcher::~UiBatcher() {
  // Names from an earlier context are not deleted: in the present one the same numbers could
  // belong to other objects.
  if (generation_ != 0 && generation_ == GpuContext::generation()) {
    glDeleteBuffers(1, &vbo_);
    glDeleteVertexArrays(1, &vao_);
  }
}

void UiBatcher::PrepareShader() { Shader::Prepare("ui", kVertexShader, kFragmentShader); }

bool UiBatcher::MakeGpuObjects() {
  if (generation_ == GpuContext::generation() && shader_) return true;
  // A new context: the old names belong to a context that is gone.
  shader_ = Shader::Create("ui", kVertexShader, kFragmentShader);
  const uint8_t white[4] = {255, 255, 255, 255};
  white_ = Texture::Create(1, 1, white);
  // Generation 0 makes the next Begin try again and keeps the destructor from deleting names that
  // were never made.
  if (!shader_ || !white_) {
    generation_ = 0;
    return false;
  }
  glGenVertexArrays(1, &vao_);
  glGenBuffers(1, &vbo_);
  glBindVertexArray(vao_);
  glBindBuffer(GL_ARRAY_BUFFER, vbo_);
  const GLsizei stride = sizeof(Vertex);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex, position)));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex, uv)));
  glEnableVertexAttribArray(2);
  // Normalised: the colour bytes 0..255 reach the shader as 0..1.
  glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride, reinterpret_cast<void*>(offsetof(Vertex, color)));
  glEnableVertexAttribArray(3);
  glVertexAttribPointer(3, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex, local)));
  glEnableVertexAttribArray(4);
  // Three floats starting at halfSize take in the radius too, so radius must stay right behind
  // halfSize in Vertex.
  glVertexAttribPointer(4, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex, halfSize)));
  glBindVertexArray(0);
  glBindBuffer(GL_ARRAY_BUFFER, 0);
  generation_ = GpuContext::generation();
  return true;
}

bool UiBatcher::Begin(int width, int height) {
  drawCalls_ = triangles_ = 0;
  vertices_.clear();
  current_ = nullptr;
  plainOnly_ = true;
  // The counters and the list are reset before this test, so a frame that cannot draw reports zero
  // calls and holds no stale triangles.
  if (!GpuContext::available() || width <= 0 || height <= 0 || !MakeGpuObjects()) return false;
  glViewport(0, 0, width, height);
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  glEnable(GL_BLEND);
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  shader_->SetVector2("uScreen", Vector2(static_cast<float>(width), static_cast<float>(height)));
  shader_->SetInt("uTexture", 0);
  glBindVertexArray(vao_);
  glBindBuffer(GL_ARRAY_BUFFER, vbo_);
  return true;
}

// A plain panel, icon A, a plain bar and text B make two calls: the panel waits, A takes it on,
// the bar joins A, and B flushes all three before starting its own run. The texture is kept as a
// raw pointer, so it must outlive the flush that draws it.
void UiBatcher::Add(Texture* texture, const std::vector<Vertex>& triangles) {
  if (triangles.empty()) return;
  if (texture == nullptr) {
    // Plain colour reads no texel: it goes on with the run it falls in.
    if (current_ == nullptr) current_ = white_.get();
    const size_t first = vertices_.size();
    vertices_.insert(vertices_.end(), triangles.begin(), triangles.end());
    for (size_t i = first; i < vertices_.size(); ++i) vertices_[i].uv = Vector2(kPlainU, 0.0f);
    return;
  }
  if (texture != current_) {
    // A run of plain colour so far takes the texture on; any other is drawn first.
    if (!plainOnly_) Flush();
    current_ = texture;
  }
  plainOnly_ = false;
  vertices_.insert(vertices_.end(), triangles.begin(), triangles.end());
}

void UiBatcher::Flush() {
  if (vertices_.empty() || current_ == nullptr) return;
  current_->Bind(0);
  shader_->Use();
  // Relies on the vertex array and buffer bound in Begin; the whole store is replaced for each
  // run.
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices_.size() * sizeof(Vertex)), vertices_.data(),
               GL_STREAM_DRAW);
  glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(vertices_.size()));
  ++drawCalls_;
  triangles_ += static_cast<int>(vertices_.size() / 3);
  vertices_.clear();
  plainOnly_ = true;
}

void UiBatcher::End() {
  // After a change of context the stored names mean nothing, so the pending run is dropped.
  if (generation_ == 0 || generation_ != GpuContext::generation()) return;
  Flush();
  glBindVertexArray(0);
  glBindBuffer(GL_ARRAY_BUFFER, 0);
  glUseProgram(0);
}

}  // namespace sl
