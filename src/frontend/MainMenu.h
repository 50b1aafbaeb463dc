#pragma once
// Controller of the menu scene. Every start of the scene prepares the game (the template
// registry, the first-run defaults, the tuning file), then the menu shows the coin balance
// every frame, switches the sound, starts a run, opens the store and quits.
#include <memory>
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/core/Routine.h"

namespace sl {
class AudioSource;
class Button;
class GameObject;
class Sprite;
class Text;
}  // namespace sl

namespace starlift {

class MainMenu : public sl::Component {
  SL_COMPONENT(MainMenu)
 public:
  void Reflect(sl::FieldVisitor& v) override;
  /// Registers the operations tools may call by name.
  static void RegisterOperations();

  /// The start-up sequence: sound picture, registry, first-run settings, coins.
  void Start() override;
  void Update() override {
    ShowCoins();
    ShowRecord();
  }

  void ShowCoins();
  /// "Best score: {0}" and "Rocket: {0}" with the selected model.
  void ShowRecord();
  /// The model the next run flies: "Selected" when it names a catalogue model, else "Base".
  static std::string SelectedModel();
  /// Shows the loading panel and loads the game scene.
  void onStartClick();
  void onQuitClick();
  /// The store panel itself is shown by the scene's wiring; the menu only taps.
  void onStoreClick();
  /// Like the store: the settings panel is shown by the scene's wiring; the menu only taps.
  void onSettingsClick();
  /// Flips "Sound" between "On" and "Off"; any other value is left alone.
  void onSoundClick();
  /// First-run defaults when "Base" is absent, and the tuning file when it is missing. A
  /// stored balance below 0 (a damaged store) is set back to 0.
  void SetFirstSettings();

  // --- fields ---
  sl::Ref<sl::Text> textCoins;
  std::shared_ptr<sl::Sprite> soundOffImg;
  std::shared_ptr<sl::Sprite> soundOnImg;
  sl::Ref<sl::Button> soundBtn;
  sl::Ref<sl::GameObject> LoadingPanel;
  sl::Ref<sl::AudioSource> tapSound;
  /// Full path of "settings.JSON", worked out by SetFirstSettings.
  std::string path;
  /// The best score and the selected model, beside the coins.
  sl::Ref<sl::Text> textBest;
  sl::Ref<sl::Text> textModel;

 private:
  void ShowSoundPicture(const std::shared_ptr<sl::Sprite>& picture);
  /// Loads the game one frame later, so the loading panel is drawn once before the switch.
  sl::Routine LoadGame();
};

}  // namespace starlift
