#pragma once
// Collects the UI's triangles and draws them in as few calls as the pictures allow: one
// call per run of triangles that share a texture. Plain colour needs no texture (its
// vertices say so), so it joins whatever run it falls in: a panel behind its icon is one
// call with the icon. Every vertex carries its rect's shape so one shader draws pictures,
// text and rounded rectangles alike. Internal to UiRenderer.
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/core/Math.h"

namespace sl {

class Shader;
class Texture;

class UiBatcher {
 public:
  struct Vertex {
    Vector2 position;   // window pixels, top-left origin
    Vector2 uv;
    Color32 color;
    Vector2 local;      // from the centre of the shape's rect, pixels
    Vector2 halfSize;   // of that rect
    float radius = 0.0f;  // rounded corners, pixels (0: square)
  };

  UiBatcher();
  ~UiBatcher();
  UiBatcher(const UiBatcher&) = delete;
  UiBatcher& operator=(const UiBatcher&) = delete;

  /// Prepares a frame of width x height pixels; false (nothing will be drawn) without GL.
  bool Begin(int width, int height);
  /// Adds triangles (three vertices each) drawn with `texture` (nullptr: plain colour).
  void Add(Texture* texture, const std::vector<Vertex>& triangles);
  /// Draws what is left and leaves GL as it found it.
  void End();

  /// Starts compiling the batcher's program ahead of its first batch (Shader::Prepare).
  static void PrepareShader();

  int drawCalls() const { return drawCalls_; }
  int triangles() const { return triangles_; }

 private:
  bool MakeGpuObjects();
  void Flush();

  std::unique_ptr<Shader> shader_;
  std::unique_ptr<Texture> white_;
  unsigned vao_ = 0, vbo_ = 0;
  uint64_t generation_ = 0;
  Texture* current_ = nullptr;
  /// Whether the run not yet drawn holds plain colour only (it then takes any texture on).
  bool plainOnly_ = true;
  /// The u of a plain-colour vertex: outside every picture.
  static constexpr float kPlainU = -1.0f;
  std::vector<Vertex> vertices_;
  int drawCalls_ = 0, triangles_ = 0;
};

}  // namespace sl
