#pragma once
// When the sound device may open. Browsers keep a page's sound off until the player touches
// it, and making the audio context costs time the first frame should not wait for: there the
// device opens at the first touch end, click or key (until then sounds go to a silent
// device). On the desktop it opens at once.
#include <functional>

namespace sl {

class AudioUnlock {
 public:
  /// Runs `open` once sound is allowed (at once on the desktop); a later call replaces an
  /// earlier one still waiting.
  static void WhenAllowed(std::function<void()> open);
};

}  // namespace sl
