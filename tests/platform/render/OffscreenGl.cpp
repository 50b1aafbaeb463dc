/*
 * Opens one 64 by 64 offscreen window before a suite's first test, skips its tests if that failed,
 * and closes it afterwards.
 */
#include "OffscreenGl.h"

namespace sl::testing {

std::unique_ptr<Window> OffscreenGl::window;

void OffscreenGl::SetUpTestSuite() {
  window = Window::Create(WindowOptions{64, 64, true, "test", false});
}

void OffscreenGl::TearDownTestSuite() { window.reset(); }

void OffscreenGl::SetUp() {
  if (!window)
    GTEST_SKIP() << "no offscreen OpenGL 3.3 context on this machine (SDL offscreen driver "
                    "over EGL/Mesa); drawing tests skipped";
}

}  // namespace sl::testing
