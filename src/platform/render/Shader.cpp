/*
 * Builds GL programs in two steps, so that the driver can work between them: Start issues the
 * compile and link calls without asking for results, and Finish asks for the outcome and releases
 * the stages. Prepare parks started programs in a shared list, Pending looks into it, and Create
 * takes a matching entry or starts one itself, then finishes it. Programs carry the context
 * generation they were made in, because a GL name means nothing in another context.
 */
#include "platform/render/Shader.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <utility>
#include <vector>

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
  // At least one byte, so a reported length of 0 still gives a valid buffer; the padding and the
  // driver's closing NUL are trimmed below.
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

// Returns the shader without checking its status; a compile error shows up in Finish as a failed
// link.
GLuint Compile(GLenum stage, const std::string& source) {
  GLuint shader = glCreateShader(stage);
  // Held in a named variable because text points into it until glShaderSource has copied the
  // characters.
  const std::string dialect = GlHost::ShaderSource(source);
  const char* text = dialect.c_str();
  glShaderSource(shader, 1, &text, nullptr);
  glCompileShader(shader);
  return shader;
}

// A program on its way: compiled and linked, its outcome not asked for yet (every question
// waits for the driver to finish).
struct Started {
  std::string name, vertexSource, fragmentSource;
  uint64_t generation = 0;
  GLuint program = 0, vertex = 0, fragment = 0;
};

Started Start(const std::string& name, const std::string& vertexSource, const std::string& fragmentSource) {
  Started started{name, vertexSource, fragmentSource, GpuContext::generation()};
  started.vertex = Compile(GL_VERTEX_SHADER, vertexSource);
  started.fragment = Compile(GL_FRAGMENT_SHADER, fragmentSource);
  started.program = glCreateProgram();
  glAttachShader(started.program, started.vertex);
  glAttachShader(started.program, started.fragment);
  glLinkProgram(started.program);
  return started;
}

// The list of programs started but not yet taken, created on first use and shared by Prepare,
// Pending and Create.
std::vector<Started>& Prepared() {
  static std::vector<Started> prepared;
  return prepared;
}

// One question when all went well (the link's status); the stages are asked only when it
// failed, to say which one does not compile.
GLuint Finish(const Started& started) {
  GLint linked = GL_FALSE;
  glGetProgramiv(started.program, GL_LINK_STATUS, &linked);
  std::string failure;
  if (linked != GL_TRUE) {
    // Vertex is asked first and only the first failing stage is reported. If both compile, the
    // fault lies in the link and the program's own log is used.
    for (const auto& [stage, shader] : {std::pair{"vertex", started.vertex}, std::pair{"fragment", started.fragment}}) {
      GLint compiled = GL_FALSE;
      glGetShaderiv(shader, GL_COMPILE_STATUS, &compiled);
      if (compiled != GL_TRUE && failure.empty())
        failure = "Shader '" + started.name + "': " + stage + " stage does not compile: " + InfoLog(shader, false);
    }
    if (failure.empty()) failure = "Shader '" + started.name + "' does not link: " + InfoLog(started.program, true);
  }
  // Runs after the logs have been read. Detaching comes first because GL keeps a deleted shader
  // alive while it is attached to a program.
  glDetachShader(started.program, started.vertex);
  glDetachShader(started.program, started.fragment);
  glDeleteShader(started.vertex);
  glDeleteShader(started.fragment);
  if (!failure.empty()) {
    Log::Error(failure);
    glDeleteProgram(started.program);
    return 0;
  }
  return started.program;
}

}  // namespace

void Shader::Prepare(const std::string& name, const std::string& vertexSource, const std::string& fragmentSource) {
  // Silent without a context: preparing is optional, and Create logs the error.
  if (!GpuContext::available()) return;
  Prepared().push_back(Start(name, vertexSource, fragmentSource));
}

unsigned Shader::Pending(const std::string& name) {
  // The generation must match too, since a new context can hand out the same GL names again.
  // Sources are not compared here, so the first entry of that name wins.
  for (const Started& started : Prepared())
    if (started.name == name && started.generation == GpuContext::generation()) return started.program;
  return 0;
}

std::unique_ptr<Shader> Shader::Create(const std::string& name, const std::string& vertexSource,
                                       const std::string& fragmentSource) {
  if (!GpuContext::available()) {
    Log::Error("Shader '" + name + "': no GL context");
    return nullptr;
  }
  auto& prepared = Prepared();
  // Programs prepared under a context that has gone went with it.
  std::erase_if(prepared, [](const Started& s) { return s.generation != GpuContext::generation(); });
  Started started;
  auto it = std::find_if(prepared.begin(), prepared.end(), [&](const Started& s) {
    // The full sources are compared, so a reused name with different text never gets the wrong
    // program; it is compiled afresh.
    return s.name == name && s.vertexSource == vertexSource && s.fragmentSource == fragmentSource;
  });
  if (it != prepared.end()) {
    // Moved out before the erase, which invalidates the iterator. The entry leaves the list
    // whatever the outcome, so a Create after a failure starts from scratch.
    started = std::move(*it);
    prepared.erase(it);
  } else {
    started = Start(name, vertexSource, fragmentSource);
  }
  // May wait here for the driver to finish, briefly if the program was prepared early enough.
  const GLuint program = Finish(started);
  if (program == 0) return nullptr;
  // The constructor is private, so std::make_unique cannot be used.
  return std::unique_ptr<Shader>(new Shader(name, program, GpuContext::generation()));
}

Shader::Shader(std::string name, unsigned program, uint64_t generation)
    : name_(std::move(name)), program_(program), generation_(generation) {}

Shader::~Shader() {
  // A program of a context that has gone went with it.
  if (program_ != 0 && generation_ == GpuContext::generation()) glDeleteProgram(program_);
}

void Shader::Use() const { glUseProgram(program_); }

// Caches -1 as well, so a uniform the program lacks costs one driver query and then only a map
// lookup.
int Shader::Location(const std::string& uniform) const {
  auto it = locations_.find(uniform);
  if (it != locations_.end()) return it->second;
  int location = glGetUniformLocation(program_, uniform.c_str());
  locations_.emplace(uniform, location);
  return location;
}

// glUniform calls write to the current program, hence Use() first; this program stays current
// afterwards. The other setters follow the same pattern.
void Shader::SetInt(int location, int value) const {
  if (location < 0) return;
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
  // GL_FALSE means no transpose: glm stores matrices by column, as GL expects.
  glUniformMatrix4fv(location, 1, GL_FALSE, glm::value_ptr(value));
}

void Shader::SetVector3Array(int location, const Vector3* values, int count) const {
  // The count check also guards values[0] below, so an empty array may be passed with a null
  // pointer.
  if (location < 0 || count <= 0) return;
  Use();
  glUniform3fv(location, count, glm::value_ptr(values[0]));
}

void Shader::SetVector4Array(int location, const Vector4* values, int count) const {
  if (location < 0 || count <= 0) return;
  Use();
  glUniform4fv(location, count, glm::value_ptr(values[0]));
}

void Shader::SetFloatArray(int location, const float* values, int count) const {
  if (location < 0 || count <= 0) return;
  Use();
  glUniform1fv(location, count, values);
}

}  // namespace sl
