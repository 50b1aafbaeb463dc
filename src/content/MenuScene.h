#pragma once
// The menu scene (build index 0), run by MainMenu: the title, the coin balance, the sound
// button, start, store, settings and quit over the starry backdrop; the hangar (store),
// tuning and settings panels; the loading panel shown while a run starts.
#include "platform/core/Scene.h"

namespace starlift {

class MenuScene {
 public:
  /// Paths of the buttons pilots and tools press.
  static constexpr const char* kStartButton = "MenuCanvas/StartButton";
  static constexpr const char* kStoreButton = "MenuCanvas/StoreButton";
  static constexpr const char* kDailyRunButton = "MenuCanvas/DailyRunButton";
  static constexpr const char* kBoardsButton = "MenuCanvas/BoardsButton";
  static constexpr const char* kQuitButton = "MenuCanvas/QuitButton";
  static constexpr const char* kSettingsButton = "MenuCanvas/SettingsButton";
  static constexpr const char* kSoundButton = "MenuCanvas/SoundButton";

  static void Build(sl::Scene& scene);
};

}  // namespace starlift
