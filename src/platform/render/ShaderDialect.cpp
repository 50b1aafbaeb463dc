#include "platform/render/ShaderDialect.h"

namespace sl {

std::string ShaderDialect::ToEs300(const std::string& glsl330) {
  // The version line may carry a profile ("core") and must stay the very first line.
  static constexpr const char kVersion[] = "#version 330";
  if (glsl330.compare(0, sizeof kVersion - 1, kVersion) != 0) return glsl330;
  const size_t lineEnd = glsl330.find('\n');
  std::string rest = lineEnd == std::string::npos ? std::string() : glsl330.substr(lineEnd);
  return "#version 300 es\n"
         "precision highp float;\n"
         "precision highp int;\n"
         "precision highp sampler2D;\n"
         "precision highp sampler2DArray;\n"
         "precision highp samplerCube;" +
         rest;
}

}  // namespace sl
