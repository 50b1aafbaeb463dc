// At most two frames in flight: frames far heavier to draw than to hand over, swapped as
// fast as the program can, and after each swap the frame before last is already drawn. The
// test marks each frame with a fence of its own just before its swap and reads the fences
// behind the window's back.
#include <epoxy/gl.h>
#include <gtest/gtest.h>

#include <deque>

#include "platform/render/Shader.h"
#include "platform/render/Window.h"

namespace sl {
namespace {

// A triangle over the whole picture, every pixel of it a long loop.
constexpr const char* kVertex = R"(#version 330 core
void main() {
  vec2 p = vec2(float((gl_VertexID & 1) << 2) - 1.0, float((gl_VertexID & 2) << 1) - 1.0);
  gl_Position = vec4(p, 0.0, 1.0);
}
)";
constexpr const char* kFragment = R"(#version 330 core
out vec4 colour;
void main() {
  float v = gl_FragCoord.x * 0.001;
  for (int i = 0; i < 200; ++i) v = fract(sin(v * 12.9898 + float(i)) * 43758.5453);
  colour = vec4(v, v, v, 1.0);
}
)";

TEST(FrameFences, ASwapReturnsOnceTheFrameBeforeLastIsDrawn) {
  auto window = Window::Create(WindowOptions{512, 512, true, "test", false});
  if (!window) GTEST_SKIP() << "no offscreen OpenGL 3.3 context on this machine";
  auto shader = Shader::Create("heavy", kVertex, kFragment);
  ASSERT_NE(shader, nullptr);
  GLuint vertexArray = 0;
  glGenVertexArrays(1, &vertexArray);
  glBindVertexArray(vertexArray);
  glViewport(0, 0, 512, 512);

  std::deque<GLsync> marks;
  int notDrawn = 0;
  for (int frame = 0; frame < 10; ++frame) {
    shader->Use();
    for (int layer = 0; layer < 4; ++layer) glDrawArrays(GL_TRIANGLES, 0, 3);
    marks.push_back(glFenceSync(GL_SYNC_GPU_COMMANDS_COMPLETE, 0));
    window->Swap();
    if (marks.size() < 3) continue;
    GLint status = 0;
    glGetSynciv(marks.front(), GL_SYNC_STATUS, 1, nullptr, &status);
    if (status != GL_SIGNALED) ++notDrawn;
    glDeleteSync(marks.front());
    marks.pop_front();
  }
  EXPECT_EQ(notDrawn, 0) << "frames before last still being drawn after a swap";
  glFinish();
  for (GLsync mark : marks) glDeleteSync(mark);
  glDeleteVertexArrays(1, &vertexArray);
  shader.reset();
}

}  // namespace
}  // namespace sl
