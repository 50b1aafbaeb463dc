// The browser's shader dialect: the game's GLSL 3.30 sources become GLSL ES 3.00 with the
// version line first, default precisions after it, and the body untouched.
#include <gtest/gtest.h>

#include <string>

#include "platform/render/ShaderDialect.h"

namespace sl::test {
namespace {

TEST(ShaderDialectTest, VersionLineBecomesEsWithPrecisionsAndBodyKept) {
  const std::string body = "\nlayout(location = 0) in vec3 aPos;\nvoid main() { gl_Position = vec4(aPos, 1.0); }\n";
  for (const std::string version : {"#version 330 core", "#version 330"}) {
    const std::string es = ShaderDialect::ToEs300(version + body);
    // Searching backwards from position 0 can match only at the very start, so this means "begins
    // with".
    EXPECT_EQ(es.rfind("#version 300 es\n", 0), 0u) << es;
    // The leading newline in the pattern demands that the precision starts a line of its own.
    EXPECT_NE(es.find("\nprecision highp float;\n"), std::string::npos) << es;
    EXPECT_NE(es.find("precision highp int;"), std::string::npos) << es;
    // Stops here if the result is shorter than the body, because the unsigned subtraction below
    // would wrap round.
    ASSERT_GE(es.size(), body.size());
    EXPECT_EQ(es.substr(es.size() - body.size()), body) << "the body follows unchanged";
    EXPECT_EQ(es.find("330"), std::string::npos) << es;
  }
}

TEST(ShaderDialectTest, SourcesWithoutTheDesktopVersionLineStayAsTheyAre) {
  // Text already in the ES dialect stays put, so converting twice changes nothing more. In the
  // last source the version text stands behind a comment mark, not at the start.
  for (const std::string& source : {std::string(), std::string("void main() {}"),
                                   std::string("#version 300 es\nvoid main() {}"),
                                   std::string("// #version 330 core\nvoid main() {}")}) {
    EXPECT_EQ(ShaderDialect::ToEs300(source), source);
  }
  EXPECT_EQ(ShaderDialect::ToEs300("#version 330 core").rfind("#version 300 es\n", 0), 0u)
      << "a version line alone still converts";
}

}  // namespace
}  // namespace sl::test
