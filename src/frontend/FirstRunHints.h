#pragma once
// The first run's word of help: an overlay over the HUD that points at the joystick, the
// fuel gauge and the four power-up buttons, and holds the run (time scale 0) until the
// player taps anywhere, or presses Enter, Escape or a gamepad's A, B or start button. Shown while
// "HintsShown" is not 1, which dismissing it writes; the settings panel clears it again.
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace sl {
class AudioSource;
class GameObject;
class RectTransform;
class Scene;
}  // namespace sl

namespace starlift {

class FirstRunHints : public sl::Component {
  SL_COMPONENT(FirstRunHints)
 public:
  /// Room kept between a frame and what it surrounds, canvas units.
  static constexpr float kFramePadding = 14.0f;
  static constexpr float kCalloutGap = 18.0f;
  /// Distance kept from the canvas's sides.
  static constexpr float kEdge = 48.0f;

  /// A frame drawn around some HUD widgets and a callout placed next to it.
  struct Hint {
    std::vector<sl::Ref<sl::RectTransform>> targets;
    sl::Ref<sl::RectTransform> frame;
    sl::Ref<sl::RectTransform> callout;
    /// The callout goes above the frame (else below it).
    bool above = true;
    /// The callout's size, and its size in a wide window (none: the same).
    sl::Vector2 size{0.0f};
    sl::Vector2 wideSize{0.0f};
    /// In a wide window the callout stands at the bottom of the screen's middle, between
    /// the thumbs' widgets, instead of next to its frame.
    bool wideAtBottom = false;
  };

  void Reflect(sl::FieldVisitor& v) override;
  /// Registers the operations tools may call by name.
  static void RegisterOperations();

  /// Shows the overlay and holds the run when the hints were not seen yet.
  void Start() override;
  void Update() override;
  /// Lets the run go and remembers the hints were seen.
  void onDismissClick();

  bool showing() const;
  /// Whether the hints hold the scene's run now, or were dismissed during this frame (so
  /// the key that dismissed them does not also pause the run).
  static bool Holding(const sl::Scene& scene);
  /// Whether a replay is held at its start by the recorded player's hints: they hold it as
  /// they held the run (the recorded tap lets it go), but unseen, and the loop runs those
  /// frames without showing them.
  static bool HoldingReplay(const sl::Scene& scene);

  /// The full-screen overlay; a Button on it takes every tap.
  sl::Ref<sl::GameObject> overlay;
  std::vector<Hint> hints;
  sl::Ref<sl::AudioSource> tapSound;

 private:
  /// Frames and callouts follow their widgets (the stick may have moved at the run's start).
  void Place();
  /// In a replay: the overlay stays (the recorded tap must find it) but shows nothing.
  void Veil();
  int64_t dismissedFrame_ = -1;
  bool veiled_ = false;
};

}  // namespace starlift
