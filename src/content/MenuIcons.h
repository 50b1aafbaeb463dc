#pragma once
// Pictures drawn in code for the menus: the sound button's speaker with sound waves (on)
// or crossed out (off).
#include <memory>

namespace sl {
class Sprite;
}

namespace starlift {

class MenuIcons {
 public:
  static constexpr int kIconSize = 128;
  static std::shared_ptr<sl::Sprite> SoundOn();
  static std::shared_ptr<sl::Sprite> SoundOff();
};

}  // namespace starlift
