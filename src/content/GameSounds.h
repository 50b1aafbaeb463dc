#pragma once
// The run's sounds, made in code at start-up: the coin of a passed planet, the chime of a
// pick-up, the whoosh of a hyper jump, the crash, and a short looping tune. Each is
// registered as an asset under "Sounds/", so the game scene attaches them to its HUD.
#include <memory>
#include <string>

#include "platform/audio/AudioClip.h"

namespace starlift {

class GameSounds {
 public:
  static constexpr const char* kCoin = "Sounds/coin";
  static constexpr const char* kResource = "Sounds/resource";
  static constexpr const char* kJump = "Sounds/jump";
  static constexpr const char* kCrash = "Sounds/crash";
  static constexpr const char* kLoop = "Sounds/loop";
  static constexpr const char* kTap = "Sounds/tap";
  static constexpr const char* kLowFuel = "Sounds/lowfuel";
  /// Length of the music loop: four bars at 120 beats a minute.
  static constexpr float kLoopSeconds = 8.0f;

  /// Registers every sound (again, replacing older ones), each synthesised when first
  /// played, else after the menu's first picture (RegisterSound).
  static void Register();
  /// Registers the clip `make` synthesises under `path` ("Sounds/<name>"), made when first
  /// played or by the frames after the first picture (Resources::RegisterLater).
  static void RegisterSound(const std::string& path, std::shared_ptr<sl::AudioClip> (*make)());
  /// The registered clip under `path`, or nullptr.
  static std::shared_ptr<sl::AudioClip> Clip(const std::string& path);

  static std::shared_ptr<sl::AudioClip> MakeCoin();
  static std::shared_ptr<sl::AudioClip> MakeResource();
  static std::shared_ptr<sl::AudioClip> MakeJump();
  static std::shared_ptr<sl::AudioClip> MakeCrash();
  static std::shared_ptr<sl::AudioClip> MakeLoop();
  static std::shared_ptr<sl::AudioClip> MakeTap();
  /// Two soft falling notes: the tank is running low.
  static std::shared_ptr<sl::AudioClip> MakeLowFuel();
};

}  // namespace starlift
