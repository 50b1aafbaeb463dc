#pragma once
// How a power-up panel reads at a glance; its rules stay the panel's own. The stock shows as
// a number badge whenever it holds at least one charge, the face and icon are lit while the
// panel has something to give and dim while it is empty, and a tap that an empty panel
// refuses gives a short shake of the icon: a visual "no", without a sound, since nothing
// happens in the run.
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"

namespace sl {
class Image;
class RectTransform;
class Text;
}  // namespace sl

namespace starlift {

class PanelLook : public sl::Component {
  SL_COMPONENT(PanelLook)
 public:
  static constexpr float kShakeSeconds = 0.32f;
  /// How far the icon swings to either side, canvas units.
  static constexpr float kShakeDistance = 16.0f;
  static constexpr sl::Color32 kLitIcon{255, 255, 255, 255};
  static constexpr sl::Color32 kDimIcon{150, 160, 185, 110};

  void Reflect(sl::FieldVisitor& v) override;
  /// Registers the operations tools may call by name.
  static void RegisterOperations();
  void Start() override;
  void Update() override;
  /// The panel's button, heard before the panel's own handler so it sees the stock the tap
  /// found: an empty panel shakes its icon.
  void Tapped();

  /// Whole charges the panel holds (the flashlight's charge in full charges; the booster's
  /// fires at once, so it shows none).
  float Stock() const;
  /// Lit: a charge to fire, flashlight charge to switch on, or a boost running.
  bool Lit() const;
  bool shaking() const { return shakeLeft > 0.0f; }

  // Set by the scene.
  /// The panel component (ShieldPanel, FreezePanel, HyperJumpPanel, BoostPanel or
  /// FlashlightPanel) on the same object.
  sl::Ref<sl::Component> panel;
  sl::Ref<sl::Image> face;
  sl::Ref<sl::Image> icon;
  /// The badge's disc, and its number when the panel does not write one itself (the timed
  /// panels' own count label sits on the disc).
  sl::Ref<sl::Image> badge;
  sl::Ref<sl::Text> badgeText;
  /// The booster's countdown: lit while it shows.
  sl::Ref<sl::GameObject> countdown;
  sl::Color32 litFace{8, 12, 30, 190};
  sl::Color32 dimFace{8, 12, 30, 110};

 private:
  float shakeLeft = 0.0f;
  sl::Vector2 iconRest{0.0f};
};

}  // namespace starlift
