#pragma once
// The menus' sounds, made in code: the tap of a button (the game's own tap), the bright
// chime of a purchase and the low buzz of a refused one. Registered under "Sounds/".
#include <memory>
#include <string>

#include "platform/audio/AudioClip.h"

namespace sl {
class AudioSource;
class GameObject;
}  // namespace sl

namespace starlift {

class MenuSounds {
 public:
  static constexpr const char* kBuy = "Sounds/buy";
  static constexpr const char* kFail = "Sounds/fail";

  /// Registers the buy and fail sounds (and the tap, when nobody has yet).
  static void Register();
  static std::shared_ptr<sl::AudioClip> MakeBuy();
  static std::shared_ptr<sl::AudioClip> MakeFail();
  /// An audio source on `host` playing the clip under `path` (registered on demand).
  static sl::AudioSource& Attach(sl::GameObject& host, const std::string& path);
};

}  // namespace starlift
