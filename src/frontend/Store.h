#pragma once
// The hangar: a carousel of the ten rocket models that the player drags sideways. At rest
// it snaps to the panel nearest its centre, the current model, for which the store offers
// one action: buy it with coins, unlock it with a rewarded video, or select it for the
// next run. It also pays 15 coins for a rewarded video and shows the tuning button for
// owned models. The store is the scroll view's content; the panels are its children.
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "frontend/Singleton.h"
#include "platform/ads/AdService.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"
#include "platform/core/Routine.h"

namespace sl {
class AudioSource;
class Button;
class GameObject;
class RectTransform;
class ScrollRect;
class Sprite;
class Text;
}  // namespace sl

namespace starlift {

class Store : public Singleton<Store> {
  SL_COMPONENT(Store)
 public:
  enum ModelType : int32_t {
    CoinsType = 0,  // bought with coins at the row's cost
    AdsType = 1,    // unlocked by a finished model video
    OwnedType = 2,  // every player owns it from the first run
  };

  /// One panel of the carousel.
  struct Rockets {
    sl::Ref<sl::GameObject> background;
    ModelType type = CoinsType;
    std::string name;
    int32_t cost = 0;
    std::shared_ptr<sl::Sprite> img;
  };

  static constexpr size_t kRowCount = 10;
  /// The carousel's rows, left to right: model names, how each is had, and prices.
  static constexpr std::array<const char*, kRowCount> kRowNames = {
      "Base",    "USA(watch video)", "USSR", "Enterprise", "Voyager",
      "StarBus", "Destroyer",        "UFO",  "Prometheus", "Fighter"};
  static constexpr std::array<ModelType, kRowCount> kRowTypes = {
      CoinsType, AdsType,   CoinsType, CoinsType, CoinsType,
      CoinsType, CoinsType, OwnedType, OwnedType, OwnedType};
  static constexpr std::array<int32_t, kRowCount> kRowCosts = {0, 0, 15, 25, 35, 40, 50, 0, 0, 0};

  /// Coins paid for a finished coins video.
  static constexpr int kVideoReward = 15;
  /// Content units per second below which a released carousel stops gliding and snaps.
  static constexpr float kSnapVelocity = 400.0f;
  static constexpr const char* kSkippedLine = "The player skipped the video - DO NOT REWARD!";
  static constexpr const char* kFailedLine = "Video failed to show";

  Store();
  void Reflect(sl::FieldVisitor& v) override;
  /// Registers the operations tools may call by name.
  static void RegisterOperations();

  /// Store start: the ad service, the coins, the pictures, the panels.
  void Start() override;
  /// Each time the hangar opens, the price lines follow what is owned now (a progress
  /// reset in the settings takes models back).
  void OnEnable() override;
  /// The carousel: selection, panel scales, inertia and snapping.
  void FixedUpdate() override;
  /// The coin label follows the stored balance, whoever changed it (the tuning shop, say).
  void Update() override { ShowCoins(); }

  /// The scroll view's drag events: true when a drag begins, false when it ends.
  void Scrolling(bool scroll);
  void ShowCoins();
  /// Creates the panels as children and lays them out in a row.
  void Paint();
  /// The carousel opens on the selected model (the first one when the key names none).
  void ShowSelected();
  /// Shows the action button that fits the current model and the balance.
  void CheckBuy();
  void SetSelect();
  void SetSelected();
  void onBuyClick();
  void onSelectClick();
  void onBackClick();
  void onWatchVideoClick();
  /// Timed routine: waits for a ready video (checking every 0.5 s) and shows it for coins.
  sl::Routine ShowVideoForCoins();
  void HandleCoinsShowResult(sl::ShowResult result);
  /// Timed routine: waits for a ready video (checking every frame) to unlock the model.
  sl::Routine ShowVideoForModel();
  void HandleModelShowResult(sl::ShowResult result);
  /// Waits for a ready video, trying again every `retrySeconds` (0: every frame), and
  /// shows it; `onResult` gets how it ended.
  sl::Routine ShowVideoWhenReady(void (Store::*onResult)(sl::ShowResult), float retrySeconds);
  /// True for a video watched to its end; a skipped or failed one is logged.
  static bool Rewarded(sl::ShowResult result);

  /// Turns the carousel one panel to the right (+1) or left (-1), for keys and gamepads: a
  /// flick just strong enough to carry past the halfway point, the snapping does the rest.
  void Step(int direction);

  /// Whether the player owns the model (its key is present; the starter models always).
  bool IsOwned(const Rockets& rocket) const;
  const std::vector<Rockets>& panels() const { return instPans; }

  // --- fields ---
  std::vector<std::string> names;

 private:
  std::vector<int32_t> costs;
  std::vector<ModelType> types;

 public:
  /// Every picture of "Sprites"; picture i belongs to row i.
  std::vector<std::shared_ptr<sl::Sprite>> images;
  sl::Ref<sl::Text> textCoins;
  sl::Ref<sl::Button> btnBuy;
  sl::Ref<sl::Button> btnSelect;
  sl::Ref<sl::Button> btnTuning;
  /// Gap between neighbouring panels, content units.
  int32_t panOffset = 80;
  bool isScrolling = false;
  float snapSpeed = 10.0f;
  float scaleOffset = 6.5f;
  float scaleSpeed = 12.0f;
  sl::Ref<sl::AudioSource> buySound;
  sl::Ref<sl::AudioSource> failSound;
  sl::Ref<sl::AudioSource> scrollSound;
  sl::Ref<sl::AudioSource> tapSound;
  /// Panel template: its image shows the picture, its first label the name, its second
  /// the price line.
  sl::Ref<sl::GameObject> panPrefab;
  sl::Ref<sl::ScrollRect> scrollRect;

 private:
  std::vector<Rockets> instPans;
  std::vector<sl::Vector2> pansPos;
  sl::Ref<sl::RectTransform> contentRect;
  sl::Vector2 contentVector{0.0f};
  std::vector<sl::Vector2> panScale;
  int32_t panCount = 0;

 public:
  /// The current model: the panel nearest the centre.
  int32_t selectedPanID = 0;

 private:
  const Rockets* Current() const;
  /// Shows one action button and hides the other.
  void ShowBuyButton(bool buyVisible);
  /// The panel's second label: "{cost} coins" for a coin model not owned yet, else empty.
  void ShowPriceLine(const Rockets& rocket);
  /// The model a model video was started for: the one it unlocks.
  std::string videoModel;
};

}  // namespace starlift
