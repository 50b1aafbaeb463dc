#pragma once
// A fresh engine per test: an empty active scene, game time at 0, no queued calls, the
// reference window.
#include <gtest/gtest.h>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Resources.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Time.h"
#include "platform/render/Screen.h"

namespace sl::test {

inline void ResetEngine() {
  SceneManager::Reset();
  Resources::Clear();
  Engine::Reset();
  Time::time = 0.0;
  Time::timeScale = 1.0f;
  Time::frameCount = 0;
  Time::fixedStepCount = 0;
  Log::SetQuiet(true);
  Log::TakeRecent();
  Screen::Set(1080, 1920);  // a test of another window shape leaves none to the next
  Screen::SetSafeInsets({});
}

class EngineFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetEngine();
    SceneManager::Register(0, "test", [](Scene&) {});
    SceneManager::LoadSceneNow(0);
  }
  void TearDown() override { ResetEngine(); }

  Scene& scene() { return SceneManager::ActiveScene(); }
  /// Runs n frames of dt seconds (default one 60 Hz frame).
  void Frames(int n, double dt = 1.0 / 60.0) {
    for (int i = 0; i < n; ++i) Engine::RunFrame(dt);
  }
};

}  // namespace sl::test
