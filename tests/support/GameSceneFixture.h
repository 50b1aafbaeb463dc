#pragma once
// A fresh engine with a game scene's HUD and stick, an empty preference store of its own
// (sound "On"), a silent audio device whose played clips the test can read, and physics
// steps hooked in, so a rocket built with BuildRocket flies as in a run.
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/audio/AudioSystem.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/ui/Joystick.h"
#include "support/EngineFixture.h"
#include "support/GameSceneBuilder.h"

namespace starlift::test {

class GameSceneFixture : public sl::test::EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    prefsPath_ = (std::filesystem::temp_directory_path() /
                  ("starlift-test-prefs-" + std::to_string(::getpid()) + ".sqlite3"))
                     .string();
    sl::PlayerPrefs::Open(prefsPath_);
    sl::PlayerPrefs::DeleteAll();
    sl::PlayerPrefs::SetString("Sound", "On");
    sl::AudioSystem::Open(sl::AudioSystem::Mode::Silent);
    sl::AudioSystem::TakePlayedNames();
    sl::PhysicsWorld::InstallHook();
    sl::Joystick::SetAxesOverride(0.0f, 0.0f);
    hud = BuildHud(scene());
  }
  void TearDown() override {
    sl::Joystick::ClearAxesOverride();
    EngineFixture::TearDown();
    sl::AudioSystem::Close();
    sl::PlayerPrefs::Close();
    std::filesystem::remove(prefsPath_);
  }

  /// A fresh engine, store and scene for the next case of a table.
  void Restart() {
    TearDown();
    SetUp();
  }
  /// Runs frames of exactly one physics step each.
  void Steps(int n) { Frames(n, sl::Time::fixedDeltaTime); }
  /// Clip names played since the last call.
  static std::vector<std::string> Played() { return sl::AudioSystem::TakePlayedNames(); }
  static bool Contains(const std::vector<std::string>& names, const std::string& name) {
    return std::find(names.begin(), names.end(), name) != names.end();
  }

  TestHud hud;

 private:
  std::string prefsPath_;
};

}  // namespace starlift::test
