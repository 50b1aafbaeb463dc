#pragma once
// The process-wide registry: the planet pool, the pick-up, hazard and rocket templates, the
// rocket catalogue and the advertising settings. The main menu refills the templates and
// the catalogue each time it starts; the run controller, the level generators and the
// store read them in between. Templates are weak references into the resource registry,
// so an entry whose template is missing reads as empty.
#include <array>
#include <optional>
#include <string>

#include "platform/core/GameObject.h"
#include "platform/core/Object.h"
#include "runsetup/RocketDictionary.h"

namespace starlift {

class StaticPrefabs {
 public:
  static constexpr size_t kPlanetCount = 40;
  static constexpr size_t kRocketCount = 10;
  /// Catalogue names in catalogue order; each is also the model's template name under
  /// "Prefabs/", its ownership key and the name in its "settings.JSON" line.
  static constexpr std::array<const char*, kRocketCount> kRocketNames = {
      "Base",    "USA(watch video)", "USSR",       "Voyager",   "Destroyer",
      "Fighter", "UFO",              "StarBus",    "Prometheus", "Enterprise"};
  /// Game identifier used when neither the command line nor the environment gives one.
  static constexpr const char* kDefaultGameId = "starlift-local-ads";
  /// Environment variable that holds the advertising game identifier.
  static constexpr const char* kGameIdVariable = "STARLIFT_AD_GAME_ID";

  /// Fixes the advertising settings: `gameIdSetting` (the command line's) when given and
  /// not empty, else $STARLIFT_AD_GAME_ID when set and not empty, else kDefaultGameId.
  /// Called once at start-up; Initialize() applies the environment's choice if nobody did.
  static void ApplySettings(const std::optional<std::string>& gameIdSetting = std::nullopt);

  /// Loads every template and rebuilds the catalogue in catalogue order. A path the
  /// resource loader does not know leaves that entry empty. Always true.
  static bool Initialize();

  // --- settings ---
  static inline std::string gameID = kDefaultGameId;
  static inline std::string placementRewardVidioID = "rewardedVideo";
  static inline bool testMode = false;
  /// Daylight exposure of the sky.
  static inline float skyIntensity = 2.0f;

  // --- templates ---
  /// Entry k - 1 holds "Prefabs/planet{k}", except that the numbering skips 37: entries
  /// 37 and 38 (counting from 1) both hold "Prefabs/planet38".
  static inline std::array<sl::Ref<sl::GameObject>, kPlanetCount> planets{};
  static inline sl::Ref<sl::GameObject> shield;
  static inline sl::Ref<sl::GameObject> hyperJump;
  static inline sl::Ref<sl::GameObject> booster;
  static inline sl::Ref<sl::GameObject> fuel;
  static inline sl::Ref<sl::GameObject> freeze;
  static inline sl::Ref<sl::GameObject> flashlight;
  static inline sl::Ref<sl::GameObject> nebula;
  static inline sl::Ref<sl::GameObject> asteroid;
  static inline sl::Ref<sl::GameObject> blackHole;
  static inline RocketDictionary rocketDictionary;
  static inline sl::Ref<sl::GameObject> baseRocket;
  static inline sl::Ref<sl::GameObject> usaRocket;
  static inline sl::Ref<sl::GameObject> ussrRocket;
  static inline sl::Ref<sl::GameObject> voyagerRocket;
  static inline sl::Ref<sl::GameObject> destroyerRocket;
  static inline sl::Ref<sl::GameObject> ufoRocket;
  static inline sl::Ref<sl::GameObject> fighterRocket;
  static inline sl::Ref<sl::GameObject> prometheusRocket;
  static inline sl::Ref<sl::GameObject> enterpriseRocket;
  static inline sl::Ref<sl::GameObject> starBusRocket;

 private:
  static inline bool settingsApplied_ = false;
};

}  // namespace starlift
