#pragma once
// The whole game's content over a fresh engine, data folder and preference store, with the
// menu scene loaded: helpers to press its buttons as a finger would, open the hangar and
// put its carousel at rest on a panel, and read what the screens show and play.
#include <algorithm>
#include <string>
#include <vector>

#include "content/MenuScene.h"
#include "frontend/MainMenu.h"
#include "frontend/Settings.h"
#include "frontend/Store.h"
#include "platform/ads/LocalAdService.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/SceneManager.h"
#include "platform/input/Input.h"
#include "platform/input/UiAutomation.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Text.h"
#include "shared/SceneIndex.h"
#include "support/ContentFixture.h"

namespace starlift::test {

class MenuFixture : public ContentFixture {
 protected:
  static constexpr const char* kStorePanel = "MenuCanvas/StorePanel";
  static constexpr const char* kBuy = "MenuCanvas/StorePanel/BuyButton";
  static constexpr const char* kSelect = "MenuCanvas/StorePanel/SelectButton";
  static constexpr const char* kTuning = "MenuCanvas/StorePanel/TuningButton";
  static constexpr const char* kWatch = "MenuCanvas/StorePanel/WatchVideoButton";
  static constexpr const char* kCarousel = "MenuCanvas/StorePanel/Carousel";

  void SetUp() override {
    ContentFixture::SetUp();
    sl::LocalAdService::Instance().Reset();
  }
  void TearDown() override {
    sl::AdService::Use(nullptr);
    sl::LocalAdService::Instance().Reset();
    ContentFixture::TearDown();
  }

  /// Loads the menu scene and runs its first frame (the start-up sequence).
  void OpenMenu() {
    sl::SceneManager::LoadSceneNow(SceneIndex::kMenu);
    Frames(1);
    Played();
  }
  /// OpenMenu, then the store button, then a frame so the hangar builds its panels.
  Store& OpenStore() {
    OpenMenu();
    Click("MenuCanvas/StoreButton");
    Steps(1);
    Played();
    return store();
  }

  static sl::GameObject& At(const std::string& path) {
    sl::GameObject* go = scene().Find(path);
    if (go == nullptr) throw std::runtime_error("no object at " + path);
    return *go;
  }
  /// A tap on the button at `path`, through the UI's event system.
  static void Click(const std::string& path) {
    if (!sl::UiAutomation::Click(At(path))) throw std::runtime_error("cannot tap " + path);
  }
  static bool Shown(const std::string& path) {
    sl::GameObject* go = scene().Find(path);
    return go != nullptr && go->activeInHierarchy();
  }
  static sl::Text& CaptionOf(const std::string& path) {
    return *At(path).GetComponentInChildren<sl::Text>(true);
  }

  static MainMenu& menu() { return *At("MenuCanvas").GetComponent<MainMenu>(); }
  static Store& store() { return *At("MenuCanvas/StorePanel/Carousel/Hangar").GetComponent<Store>(); }
  static Settings& shop() { return *At("MenuCanvas/TuningPanel").GetComponent<Settings>(); }
  static sl::ScrollRect& carousel() { return *At(kCarousel).GetComponent<sl::ScrollRect>(); }
  static sl::RectTransform& content() { return *store().GetComponent<sl::RectTransform>(); }

  /// The content position that centres panel i.
  static float CentreOf(int panel) {
    return -store().panels()[panel].background->GetComponent<sl::RectTransform>()->localPosition().x;
  }
  /// The carousel at rest on panel i; the next physics step makes it the current model.
  static void RestOn(int panel) {
    carousel().velocity = sl::Vector2(0.0f);
    content().anchoredPosition = sl::Vector2(CentreOf(panel), 0.0f);
    Steps(1);
  }
  static int Row(const std::string& name) {
    const auto& names = Store::kRowNames;
    return static_cast<int>(std::find(names.begin(), names.end(), name) - names.begin());
  }

  /// Clip names played since the last call.
  static std::vector<std::string> Played() { return sl::AudioSystem::TakePlayedNames(); }

  /// One input event (a key, a gamepad button, focus), then a frame.
  static void Feed(sl::InputEvent::Type type, sl::InputKey key = sl::InputKey::Escape) {
    sl::InputEvent e;
    e.type = type;
    e.key = key;
    sl::Input::Feed(e);
    Frames(1);
  }
  /// A key pressed and let go, a frame each.
  static void Press(sl::InputKey key) {
    Feed(sl::InputEvent::Type::KeyDown, key);
    Feed(sl::InputEvent::Type::KeyUp, key);
  }
};

}  // namespace starlift::test
