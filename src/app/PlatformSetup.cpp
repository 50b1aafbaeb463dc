#include "app/PlatformSetup.h"

#include "platform/audio/AudioSystem.h"
#include "platform/files/DataFolder.h"
#include "platform/input/Input.h"
#include "platform/input/SdlInputBackend.h"
#include "platform/input/UiAutomation.h"
#include "platform/net/HttpClient.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/prefs/PlayerPrefs.h"

namespace sl::app {

void PlatformSetup::Start(const LaunchOptions& options, Audio audio) {
  // An empty dataDir leaves the folder choice as it was.
  if (!options.dataDir.empty()) DataFolder::Set(options.dataDir);
  AudioSystem::Open(audio == Audio::Device ? AudioSystem::Mode::Device : AudioSystem::Mode::Silent);
  Input::Install();
  PhysicsWorld::InstallHook();
}

void PlatformSetup::ShutDown() {
  UiAutomation::Reset();
  Input::Reset();
  SdlInputBackend::Shutdown();  // before the window takes SDL's video down
  AudioSystem::Close();
  HttpClient::Reset();  // before the store: an answer arriving now has nowhere to go
  PlayerPrefs::Close();
}

}  // namespace sl::app
