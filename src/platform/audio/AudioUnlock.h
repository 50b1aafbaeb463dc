#pragma once
// Browsers keep sound off until the player touches the page. Once the sound device is open,
// Arm() lets the first touch, click or key switch it on; on the desktop sound plays at once
// and Arm() does nothing.
namespace sl {

class AudioUnlock {
 public:
  static void Arm();
};

}  // namespace sl
