#pragma once
// A linked GLSL program (OpenGL 3.3 core, "#version 330 core") with cached uniform
// locations. Uniform setters on a name the program does not use do nothing, so optional
// uniforms can be set unconditionally.
#include <memory>
#include <string>
#include <unordered_map>

#include "platform/core/Math.h"

namespace sl {

class Shader {
 public:
  /// Compiles and links the two stages. Returns nullptr and logs one line (with the
  /// compiler's message) on failure or when no GL context is current.
  static std::unique_ptr<Shader> Create(const std::string& name, const std::string& vertexSource,
                                        const std::string& fragmentSource);
  ~Shader();
  Shader(const Shader&) = delete;
  Shader& operator=(const Shader&) = delete;

  /// Makes this the current program.
  void Use() const;
  /// The GL program name (for code that issues GL calls itself).
  unsigned programId() const { return program_; }
  const std::string& name() const { return name_; }
  /// Uniform location, or -1 when the program has no such active uniform.
  int Location(const std::string& uniform) const;

  // Setters act on this program (they call Use() first).
  void SetInt(const std::string& uniform, int value) const;
  void SetFloat(const std::string& uniform, float value) const;
  void SetVector2(const std::string& uniform, const Vector2& value) const;
  void SetVector3(const std::string& uniform, const Vector3& value) const;
  void SetVector4(const std::string& uniform, const Vector4& value) const;
  void SetMatrix4(const std::string& uniform, const Matrix4& value) const;
  /// `count` consecutive elements of a vec3 / vec4 / float array uniform ("lights[0]").
  void SetVector3Array(const std::string& uniform, const Vector3* values, int count) const;
  void SetVector4Array(const std::string& uniform, const Vector4* values, int count) const;
  void SetFloatArray(const std::string& uniform, const float* values, int count) const;

 private:
  Shader(std::string name, unsigned program, uint64_t generation);
  std::string name_;
  unsigned program_ = 0;
  uint64_t generation_ = 0;
  mutable std::unordered_map<std::string, int> locations_;
};

}  // namespace sl
