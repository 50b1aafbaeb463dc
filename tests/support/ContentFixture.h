#pragma once
// A fresh engine with the whole game's content registered (sounds, templates, operations,
// the three scenes), an empty data folder and preference store of its own (the first-run
// hints marked as seen), a silent audio device, input and physics hooked in: the program's
// start-up, minus the window.
#include <string>

#include "content/ContentRegistry.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/files/DataFolder.h"
#include "platform/files/TempFolder.h"
#include "platform/input/Input.h"
#include "platform/input/InputPlayer.h"
#include "platform/input/InputRecorder.h"
#include "platform/input/UiAutomation.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/prefs/PlayerPrefs.h"
#include "support/EngineFixture.h"

namespace starlift::test {

class ContentFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    sl::test::ResetEngine();
    sl::DataFolder::Set(folder.Path());
    sl::PlayerPrefs::Open(folder.Join("prefs.sqlite3"));
    // A first run's hints would hold every run of every test; their own tests clear this.
    sl::PlayerPrefs::SetInt("HintsShown", 1);
    sl::AudioSystem::Open(sl::AudioSystem::Mode::Silent);
    sl::Input::Install();
    sl::PhysicsWorld::InstallHook();
    sl::Random::Seed(11);
    ContentRegistry::RegisterAll();
  }
  void TearDown() override {
    sl::UiAutomation::Reset();
    sl::InputRecorder::Cancel();
    sl::InputPlayer::Stop();
    sl::test::ResetEngine();
    sl::Input::Reset();
    sl::AudioSystem::Close();
    sl::PlayerPrefs::Close();
    sl::DataFolder::Set("");
  }

  static sl::Scene& scene() { return sl::SceneManager::ActiveScene(); }
  static void Frames(int n, double dt = 1.0 / 60.0) {
    for (int i = 0; i < n; ++i) sl::Engine::RunFrame(dt);
  }
  /// Frames of exactly one physics step each.
  static void Steps(int n) { Frames(n, sl::Time::fixedDeltaTime); }

  sl::test::TempFolder folder;
};

}  // namespace starlift::test
