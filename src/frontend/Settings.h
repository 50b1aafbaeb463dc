#pragma once
// The tuning shop: upgrades the store's current model in speed, fuel consumption, control
// and resource time, three levels each, bought with coins. The model's record is its line
// of "settings.JSON"; the shop rewrites only that line, in place, and writes the file
// before it takes the coins, so an interrupted purchase can only favour the player.
#include <array>
#include <map>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "frontend/Store.h"
#include "platform/core/Object.h"
#include "runsetup/TuningSaver.h"

namespace sl {
class AudioSource;
class Button;
class GameObject;
class Text;
}  // namespace sl

namespace starlift {

class Settings : public sl::Component {
  SL_COMPONENT(Settings)
 public:
  /// The highest upgrade level of an attribute.
  static constexpr int kMaxLevel = 3;

  Settings();
  void Reflect(sl::FieldVisitor& v) override;
  /// Registers the operations tools may call by name.
  static void RegisterOperations();

  /// The captions and the coin label follow the stored balance from frame to frame.
  void Update() override {
    ShowPrice();
    ShowCoins();
  }

  /// Opens the shop on the store's current model: reads its record from the file.
  void SetStartParams();
  void ShowCoins();
  /// The four attribute labels with their level marks.
  void ShowSettings();
  /// The four upgrade buttons' captions and colours, following the balance.
  void ShowPrice();
  void CheckAvailability(const sl::Button* btn, int price);
  void SetMaxLvlText(const sl::Button* btn);
  static std::string GetLevelSymbol(int lvl);
  void onSpeedClick();
  void onFuelClick();
  void onControlClick();
  void onResourceClick();
  /// Pays `price` when the balance allows; false (and the fail sound) when it does not.
  bool Buy(int price);
  /// Writes the record at its line (appended when the file had none), every other line
  /// as it was read. False when nothing could be written.
  bool SaveSettings();
  void onBackClick();

  // --- fields ---
  sl::Ref<sl::AudioSource> buySound;
  sl::Ref<sl::AudioSource> failSound;
  sl::Ref<sl::AudioSource> tapSound;
  sl::Ref<sl::GameObject> rocketImgPanel;
  sl::Ref<sl::Text> textCoins;
  sl::Ref<sl::Text> speedText;
  sl::Ref<sl::Text> fuelText;
  sl::Ref<sl::Text> controlText;
  sl::Ref<sl::Text> resourceText;
  sl::Ref<sl::Button> btnSpeed;
  sl::Ref<sl::Button> btnFuel;
  sl::Ref<sl::Button> btnControl;
  sl::Ref<sl::Button> btnResource;
  TuningSaver tsaver;
  int currentRocketIdx = 0;
  sl::Ref<Store> storeScript;
  std::string path;
  std::vector<std::string> fileLinesArr;
  int indexCurLine = 0;
  /// Upgrade key to the prices of levels 0 to 1, 1 to 2 and 2 to 3.
  std::map<std::string, std::array<int, 3>> costs;

  /// One upgradable attribute: its key, label and the record fields it changes.
  struct Attribute;
  /// The four attributes in the shop's order (speed, fuel, control, resource).
  static constexpr int kAttributeCount = 4;
  /// Where attribute `index` stands in the record being edited: its level (0..3), its
  /// value there, the value the next level gives and that level's price (at the top level
  /// the next value is the value and the price 0).
  struct Standing {
    int level = 0;
    float value = 0.0f;
    float next = 0.0f;
    int price = 0;
  };
  Standing StandingOf(int index) const;

 private:
  void Upgrade(const Attribute& attribute);
  /// Brings a record read from the file into the shop's range: levels 0..3 and each value
  /// a number; a field out of range takes its level's value.
  void Mend(const std::string& modelName);

  /// False when the file could not be read: saving would lose the other models' lines.
  bool canSave_ = false;
};

}  // namespace starlift
