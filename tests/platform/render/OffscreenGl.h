#pragma once
// A test suite that draws: one offscreen GL window for the whole suite. Tests skip (with the
// reason) when this machine cannot make a GL context.
#include <gtest/gtest.h>

#include <memory>

#include "platform/render/Window.h"

namespace sl::testing {

class OffscreenGl : public ::testing::Test {
 protected:
  static void SetUpTestSuite();
  static void TearDownTestSuite();
  void SetUp() override;

  static std::unique_ptr<Window> window;
};

}  // namespace sl::testing
