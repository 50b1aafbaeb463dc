#pragma once
// Rewrites the game's GLSL 3.30 core shaders for GLSL ES 3.00 (WebGL 2): the version line
// becomes "#version 300 es" followed by default precisions (high, as on the desktop).
// Everything else the game's shaders use reads the same in both dialects.
#include <string>

namespace sl {

class ShaderDialect {
 public:
  /// The source for an ES 3.00 compiler; a source without a "#version 330" first line is
  /// returned as it is.
  static std::string ToEs300(const std::string& glsl330);
};

}  // namespace sl
