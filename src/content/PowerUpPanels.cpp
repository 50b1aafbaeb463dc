#include "content/PowerUpPanels.h"

#include <memory>
#include <string>

#include "content/ButtonWiring.h"
#include "content/PanelLook.h"
#include "content/PowerUpIcons.h"
#include "content/Widgets.h"
#include "hud/BoostPanel.h"
#include "hud/FlashlightPanel.h"
#include "hud/FreezePanel.h"
#include "hud/HyperJumpPanel.h"
#include "hud/ShieldPanel.h"
#include "platform/render/Sprite.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace starlift {

namespace {

using sl::Vector2;
using W = Widgets;

constexpr Vector2 kBottomRight{1.0f, 1.0f};
constexpr Vector2 kCentre{0.5f, 0.5f};
constexpr sl::Color32 kFace{8, 12, 30, 190};
constexpr sl::Color32 kDimFace{8, 12, 30, 105};
constexpr sl::Color32 kCountdown{255, 255, 255, 110};
constexpr float kCorner = 36.0f;
constexpr float kInset = 10.0f;

/// A panel's slot: `column` 0 at the right edge, `row` 0 at the bottom edge.
Vector2 Slot(int column, int row) {
  return {-(W::kEdge + PowerUpPanels::kPitch * static_cast<float>(column)),
          -(W::kEdge + PowerUpPanels::kPitch * static_cast<float>(row))};
}

sl::Image& Part(sl::GameObject& panel, const char* name, float size, sl::Color32 color,
                float corner) {
  sl::Image& image = W::Panel(panel, name, kCentre, Vector2(0.0f), Vector2(size), color, corner);
  image.raycastTarget = false;  // taps go to the panel's face
  return image;
}

/// The face, the stock fill and, for the three timed panels and the booster, the countdown
/// pie: objects 0, 1 and 2 of the panel.
sl::GameObject& Frame(sl::GameObject& canvas, const char* name, Vector2 slot, sl::Color32 color,
                      bool countdown) {
  sl::Image& face = W::Panel(canvas, name, kBottomRight, slot, Vector2(PowerUpPanels::kPanelSize),
                             kFace, kCorner);
  sl::GameObject& panel = face.gameObject();
  const float inner = PowerUpPanels::kPanelSize - 2.0f * kInset;
  sl::Image& stock = Part(panel, "Stock", inner, color, kCorner - kInset);
  stock.fillMethod = sl::FillMethod::Vertical;
  stock.fillAmount = 0.0f;
  if (countdown) {
    sl::Image& pie = Part(panel, "Countdown", inner, kCountdown, kCorner - kInset);
    pie.fillMethod = sl::FillMethod::Radial360;
  }
  return panel;
}

sl::Image& Icon(sl::GameObject& panel, std::shared_ptr<sl::Sprite> picture) {
  sl::Image& icon = Part(panel, "Icon", PowerUpPanels::kPanelSize * 0.62f, {255, 255, 255, 255}, 0.0f);
  icon.sprite = std::move(picture);
  return icon;
}

/// The badge: a disc over the panel's top right corner in the panel's colour, shown while the
/// stock holds a whole charge. The number on it is its child label.
sl::Image& Badge(sl::GameObject& panel, sl::Color32 color) {
  constexpr float size = PowerUpPanels::kBadgeSize;
  sl::Image& disc = W::Panel(panel, "Badge", Vector2(1.0f, 0.0f), Vector2(14.0f, -14.0f), Vector2(size),
                             {color.r, color.g, color.b, 255}, size * 0.5f);
  disc.raycastTarget = false;
  disc.enabled = false;  // never hidden by switching the object off: the label must count
  return disc;
}

sl::Text& BadgeNumber(sl::Image& badge) {
  return W::Label(badge.gameObject(), "Count", "", 50.0f, sl::TextAlign::MiddleCenter, kCentre,
                  Vector2(0.0f), Vector2(PowerUpPanels::kBadgeSize), true);
}

/// The panel's look; `tap` panels hear the tap before their own handler does.
PanelLook& Look(sl::GameObject& panel, sl::Component& behaviour, sl::Image& icon, sl::Image& badge,
                sl::Text* number) {
  auto& look = panel.AddComponent<PanelLook>();
  look.panel = sl::Ref<sl::Component>(&behaviour);
  look.face = panel.GetComponent<sl::Image>();
  look.icon = sl::Ref<sl::Image>(icon);
  look.badge = sl::Ref<sl::Image>(badge);
  look.badgeText = number;
  look.litFace = kFace;
  look.dimFace = kDimFace;
  return look;
}

template <class Panel>
Panel& TimedPanel(sl::GameObject& canvas, const char* name, Vector2 slot, sl::Color32 color,
                  std::shared_ptr<sl::Sprite> picture) {
  sl::GameObject& panel = Frame(canvas, name, slot, color, true);
  panel.tag = Panel::kTag;
  sl::Image& icon = Icon(panel, std::move(picture));
  sl::Image& badge = Badge(panel, color);
  BadgeNumber(badge);  // the panel's count label: its first, writing its whole charges
  Panel& behaviour = panel.AddComponent<Panel>();
  PanelLook& look = Look(panel, behaviour, icon, badge, nullptr);
  auto& button = panel.AddComponent<sl::Button>();
  ButtonWiring::OnClick(button, look, &PanelLook::Tapped);
  ButtonWiring::OnClick<ChargePanel>(button, behaviour, &ChargePanel::onButtonClick);
  return behaviour;
}

}  // namespace

void PowerUpPanels::Build(sl::GameObject& canvas) {
  TimedPanel<ShieldPanel>(canvas, "ShieldPanel", Slot(0, 0), kShieldColor, PowerUpIcons::Shield());
  TimedPanel<FreezePanel>(canvas, "FreezePanel", Slot(0, 1), kFreezeColor, PowerUpIcons::Freeze());
  TimedPanel<HyperJumpPanel>(canvas, "HyperJumpPanel", Slot(0, 2), kHyperJumpColor,
                             PowerUpIcons::HyperJump());

  // The flashlight: a switch, with no countdown; its label says "on" or "off".
  sl::GameObject& flashlight =
      Frame(canvas, "FlashlightPanel", Slot(1, 0), kFlashlightColor, false);
  sl::Image& lamp = Icon(flashlight, PowerUpIcons::Flashlight());
  W::Label(flashlight, "Status", "off", 40.0f, sl::TextAlign::LowerCenter, Vector2(0.5f, 1.0f),
           Vector2(0.0f, -8.0f), Vector2(kPanelSize, 56.0f), true);
  sl::Image& charges = Badge(flashlight, kFlashlightColor);
  sl::Text& chargeCount = BadgeNumber(charges);
  auto& light = flashlight.AddComponent<FlashlightPanel>();
  PanelLook& lampLook = Look(flashlight, light, lamp, charges, &chargeCount);
  auto& lampButton = flashlight.AddComponent<sl::Button>();
  ButtonWiring::OnClick(lampButton, lampLook, &PanelLook::Tapped);
  ButtonWiring::OnClick(lampButton, light, &FlashlightPanel::onButtonClick);

  // The booster fires by itself: no button, and taps pass through it.
  sl::GameObject& booster = Frame(canvas, "BoostPanel", Slot(1, 1), kBoosterColor, true);
  booster.tag = BoostPanel::kTag;
  booster.GetComponent<sl::Image>()->raycastTarget = false;
  sl::Image& arrows = Icon(booster, PowerUpIcons::Booster());
  // Its count label (the first) stays empty by the booster's rule; the badge has its own.
  W::Label(booster, "Count", "", 58.0f, sl::TextAlign::LowerRight, kBottomRight, Vector2(-14.0f, -6.0f),
           Vector2(120.0f, 70.0f), true);
  sl::Image& boosts = Badge(booster, kBoosterColor);
  sl::Text& boostCount = BadgeNumber(boosts);
  auto& boost = booster.AddComponent<BoostPanel>();
  Look(booster, boost, arrows, boosts, &boostCount).countdown =
      sl::Ref<sl::GameObject>(booster.transform().GetChild(1).gameObject());
}

}  // namespace starlift
