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
  /// Starts compiling and linking the program now, asking nothing back: the driver (in the
  /// browser, its GPU process) works on it meanwhile, and a later Create of the same name
  /// and sources in the same context takes it and only checks the outcome.
  static void Prepare(const std::string& name, const std::string& vertexSource,
                      const std::string& fragmentSource);
  /// The GL name of a program Prepare started in this context and no Create has taken yet,
  /// or 0. Asking for it asks the driver nothing (a draw with it waits for nothing either).
  static unsigned Pending(const std::string& name);
  ~Shader();
  Shader(const Shader&) = delete;
  Shader& operator=(const Shader&) = delete;

  /// Makes this the current program.
  void Use() const;
  /// The GL program name (for code that issues GL calls itself).
  unsigned programId() const { return program_; }
  const std::string& name() const { return name_; }
  /// Uniform location, or -1 when the program has no such active uniform. Code that sets a
  /// uniform every frame looks its location up once and sets by location.
  int Location(const std::string& uniform) const;

  // Setters act on this program (they call Use() first); location -1 sets nothing.
  void SetInt(int location, int value) const;
  void SetFloat(int location, float value) const;
  void SetVector2(int location, const Vector2& value) const;
  void SetVector3(int location, const Vector3& value) const;
  void SetVector4(int location, const Vector4& value) const;
  void SetMatrix4(int location, const Matrix4& value) const;
  /// `count` consecutive elements of a vec3 / vec4 / float array uniform ("lights[0]").
  void SetVector3Array(int location, const Vector3* values, int count) const;
  void SetVector4Array(int location, const Vector4* values, int count) const;
  void SetFloatArray(int location, const float* values, int count) const;

  // The same by name, for uniforms set now and then.
  void SetInt(const std::string& uniform, int value) const { SetInt(Location(uniform), value); }
  void SetFloat(const std::string& uniform, float value) const {
    SetFloat(Location(uniform), value);
  }
  void SetVector2(const std::string& uniform, const Vector2& value) const {
    SetVector2(Location(uniform), value);
  }
  void SetVector3(const std::string& uniform, const Vector3& value) const {
    SetVector3(Location(uniform), value);
  }
  void SetVector4(const std::string& uniform, const Vector4& value) const {
    SetVector4(Location(uniform), value);
  }
  void SetMatrix4(const std::string& uniform, const Matrix4& value) const {
    SetMatrix4(Location(uniform), value);
  }
  void SetVector3Array(const std::string& uniform, const Vector3* values, int count) const {
    SetVector3Array(Location(uniform), values, count);
  }
  void SetVector4Array(const std::string& uniform, const Vector4* values, int count) const {
    SetVector4Array(Location(uniform), values, count);
  }
  void SetFloatArray(const std::string& uniform, const float* values, int count) const {
    SetFloatArray(Location(uniform), values, count);
  }

 private:
  Shader(std::string name, unsigned program, uint64_t generation);
  std::string name_;
  unsigned program_ = 0;
  uint64_t generation_ = 0;
  mutable std::unordered_map<std::string, int> locations_;
};

}  // namespace sl
