// Programs started ahead (Shader::Prepare) and made on the spot give the same programs and
// the same complaints; a prepared program is taken only for its own sources.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

#include "OffscreenGl.h"
#include "platform/core/Log.h"
#include "platform/render/Shader.h"

namespace sl {
namespace {

using ::testing::HasSubstr;

// uModel takes part in the result, so the GLSL compiler keeps it and its location can be asked
// for; an unused uniform may be dropped and give -1.
const char* const kVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
uniform mat4 uModel;
void main() { gl_Position = uModel * vec4(aPosition, 1.0); }
)";
const char* const kFragment = R"(#version 330 core
uniform vec4 uTint;
out vec4 fragColor;
void main() { fragColor = uTint; }
)";
// The undeclared name makes the fragment stage fail on its own, before any linking.
const char* const kBrokenFragment = R"(#version 330 core
out vec4 fragColor;
void main() { fragColor = undefinedThing; }
)";

class ShaderTest : public testing::OffscreenGl {
 protected:
  void SetUp() override {
    OffscreenGl::SetUp();
    Log::SetQuiet(true);
    // Drops lines left by earlier work, so Logged reports only what the test itself caused.
    Log::TakeRecent();
  }
  // Takes the lines out of the log, so a second call returns only what came after the first.
  static std::string Logged() {
    std::string all;
    for (const std::string& line : Log::TakeRecent()) all += line + "\n";
    return all;
  }
};

TEST_F(ShaderTest, PreparedOrNotTheProgramAndItsComplaintsAreTheSame) {
  // The unprepared round goes first, while this test has prepared nothing that Create could pick
  // up.
  for (const bool prepared : {false, true}) {
    SCOPED_TRACE(prepared ? "prepared" : "made on the spot");
    if (prepared) {
      Shader::Prepare("tint", kVertex, kFragment);
      Shader::Prepare("broken", kVertex, kBrokenFragment);
    }
    const auto good = Shader::Create("tint", kVertex, kFragment);
    ASSERT_NE(good, nullptr);
    EXPECT_NE(good->programId(), 0u);
    EXPECT_GE(good->Location("uTint"), 0);
    EXPECT_GE(good->Location("uModel"), 0);
    // In the prepared round the broken program has already been started, so its complaint must
    // wait until Create asks for it.
    EXPECT_EQ(Logged(), "");

    EXPECT_EQ(Shader::Create("broken", kVertex, kBrokenFragment), nullptr);
    EXPECT_THAT(Logged(), HasSubstr("Shader 'broken': fragment stage does not compile"));
  }
}

TEST_F(ShaderTest, APreparedProgramIsTakenOnlyForItsOwnSources) {
  Shader::Prepare("tint", kVertex, kFragment);
  // Same name, other fragment source: a lookup by name alone would hand back the working program
  // here.
  EXPECT_EQ(Shader::Create("tint", kVertex, kBrokenFragment), nullptr);
  EXPECT_THAT(Logged(), HasSubstr("Shader 'tint': fragment stage does not compile"));
  // The prepared one still waits for its own sources.
  const auto good = Shader::Create("tint", kVertex, kFragment);
  ASSERT_NE(good, nullptr);
  EXPECT_GE(good->Location("uTint"), 0);
}

}  // namespace
}  // namespace sl
