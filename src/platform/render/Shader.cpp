/*
 * Builds GL programs from source and sets their uniforms. Create compiles both stages, links them
 * and hands out a Shader only when every step succeeded; a failure is logged and gives null. The
 * object remembers the context generation it was made in, which decides whether its destructor may
 * delete the program. Callers look locations up by name and pass them to the setters, which make
 * the program current themselves.
 */
#include "platform/render/Shader.h"

#include <epoxy/gl.h>

#include <glm/gtc/type_ptr.hpp>

#include "platform/core/Log.h"
#include "platform/render/GlHost.h"
#include "platform/render/GpuContext.h"

namespace sl {
namespace {

std::string InfoLog(GLuint object, bool isProgram) {
  GLint length = 0;
  if (isProgram)
    glGetProgramiv(object, GL_INFO_LOG_LENGTH, &length);
  else
    glGetShaderiv(object, GL_INFO_LOG_LENGTH, &length);
  // The length GL reports includes the terminating zero. At least one character is allocated, so
  // an empty log still has a valid buffer, and the trailing zeros and newlines are trimmed below.
  std::string log(static_cast<size_t>(length > 1 ? length : 1), '\0');
  if (isProgram)
    glGetProgramInfoLog(object, length, nullptr, log.data());
  else
    glGetShaderInfoLog(object, length, nullptr, log.data());
  while (!log.empty() && (log.back() == '\0' || log.back() == '\n')) log.pop_back();
  for (char& c : log)
    if (c == '\n') c = ' ';  // one log line
  return log;
}

// Returns 0 on failure, a name GL never gives to a real shader, so callers can test for it.
GLuint Compile(GLenum stage, const std::string& source, const std::string& name) {
  GLuint shader = glCreateShader(stage);
  // Kept in a local because text points into it; glShaderSource copies the characters, so it may
  // go when the function returns.
  const std::string dialect = GlHost::ShaderSource(source);
  const char* text = dialect.c_str();
  glShaderSource(shader, 1, &text, nullptr);
  glCompileShader(shader);
  GLint ok = GL_FALSE;
  glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
  if (ok != GL_TRUE) {
    Log::Error("Shader '" + name + "': " + (stage == GL_VERTEX_SHADER ? "vertex" : "fragment") +
               " stage does not compile: " + InfoLog(shader, false));
    glDeleteShader(shader);
    return 0;
  }
  return shader;
}

}  // namespace

std::unique_ptr<Shader> Shader::Create(const std::string& name, const std::string& vertexSource,
                                       const std::string& fragmentSource) {
  if (!GpuContext::available()) {
    Log::Error("Shader '" + name + "': no GL context");
    return nullptr;
  }
  GLuint vs = Compile(GL_VERTEX_SHADER, vertexSource, name);
  if (vs == 0) return nullptr;
  GLuint fs = Compile(GL_FRAGMENT_SHADER, fragmentSource, name);
  if (fs == 0) {
    // The vertex stage has already compiled and would leak here.
    glDeleteShader(vs);
    return nullptr;
  }
  GLuint program = glCreateProgram();
  glAttachShader(program, vs);
  glAttachShader(program, fs);
  glLinkProgram(program);
  // A shader that is still attached is only marked for deletion, so detaching first lets the
  // deletes below free it. The linked program no longer needs either stage.
  glDetachShader(program, vs);
  glDetachShader(program, fs);
  glDeleteShader(vs);
  glDeleteShader(fs);
  GLint ok = GL_FALSE;
  glGetProgramiv(program, GL_LINK_STATUS, &ok);
  if (ok != GL_TRUE) {
    Log::Error("Shader '" + name + "' does not link: " + InfoLog(program, true));
    glDeleteProgram(program);
    return nullptr;
  }
  return std::unique_ptr<Shader>(new Shader(name, program, GpuContext::generation()));
}

Shader::Shader(std::string name, unsigned program, uint64_t generation)
    : name_(std::move(name)), program_(program), generation_(generation) {}

Shader::~Shader() {
  // A program of a context that has gone went with it.
  if (program_ != 0 && generation_ == GpuContext::generation()) glDeleteProgram(program_);
}

void Shader::Use() const { glUseProgram(program_); }

// Caches the answer by name, including -1 for a uniform the program does not have, so GL is asked
// only once per name.
int Shader::Location(const std::string& uniform) const {
  auto it = locations_.find(uniform);
  if (it != locations_.end()) return it->second;
  int location = glGetUniformLocation(program_, uniform.c_str());
  locations_.emplace(uniform, location);
  return location;
}

void Shader::SetInt(int location, int value) const {
  // A location of -1 means the uniform is absent or was optimised away; returning here also leaves
  // the current program unchanged.
  if (location < 0) return;
  // glUniform calls write to the current program, so it must be this one. It stays current
  // afterwards.
  Use();
  glUniform1i(location, value);
}

void Shader::SetFloat(int location, float value) const {
  if (location < 0) return;
  Use();
  glUniform1f(location, value);
}

void Shader::SetVector2(int location, const Vector2& value) const {
  if (location < 0) return;
  Use();
  glUniform2fv(location, 1, glm::value_ptr(value));
}

void Shader::SetVector3(int location, const Vector3& value) const {
  if (location < 0) return;
  Use();
  glUniform3fv(location, 1, glm::value_ptr(value));
}

void Shader::SetVector4(int location, const Vector4& value) const {
  if (location < 0) return;
  Use();
  glUniform4fv(location, 1, glm::value_ptr(value));
}

void Shader::SetMatrix4(int location, const Matrix4& value) const {
  if (location < 0) return;
  Use();
  // No transpose is needed, as glm stores matrices column by column, the way GL reads them.
  glUniformMatrix4fv(location, 1, GL_FALSE, glm::value_ptr(value));
}

void Shader::SetVector3Array(int location, const Vector3* values, int count) const {
  if (location < 0 || count <= 0) return;
  Use();
  glUniform3fv(location, count, glm::value_ptr(values[0]));
}

void Shader::SetVector4Array(int location, const Vector4* values, int count) const {
  // The count check also keeps values[0] from being touched for an empty array.
  if (location < 0 || count <= 0) return;
  Use();
  // Passes the first element's address and reads count vectors from there, so they must lie next
  // to each other in memory.
  glUniform4fv(location, count, glm::value_ptr(values[0]));
}

void Shader::SetFloatArray(int location, const float* values, int count) const {
  if (location < 0 || count <= 0) return;
  Use();
  glUniform1fv(location, count, values);
}

}  // namespace sl
