#include "content/PowerUpPanels.h"

#include <memory>
#include <string>

#include "content/ButtonWiring.h"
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

void Icon(sl::GameObject& panel, std::shared_ptr<sl::Sprite> picture) {
  Part(panel, "Icon", PowerUpPanels::kPanelSize * 0.62f, {255, 255, 255, 255}, 0.0f).sprite =
      std::move(picture);
}

sl::Text& CountLabel(sl::GameObject& panel) {
  return W::Label(panel, "Count", "", 58.0f, sl::TextAlign::LowerRight, kBottomRight,
                  Vector2(-14.0f, -6.0f), Vector2(120.0f, 70.0f), true);
}

template <class Panel>
Panel& TimedPanel(sl::GameObject& canvas, const char* name, Vector2 slot, sl::Color32 color,
                  std::shared_ptr<sl::Sprite> picture) {
  sl::GameObject& panel = Frame(canvas, name, slot, color, true);
  panel.tag = Panel::kTag;
  Icon(panel, std::move(picture));
  CountLabel(panel);
  Panel& behaviour = panel.AddComponent<Panel>();
  ButtonWiring::OnClick<ChargePanel>(panel.AddComponent<sl::Button>(), behaviour,
                                     &ChargePanel::onButtonClick);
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
  Icon(flashlight, PowerUpIcons::Flashlight());
  W::Label(flashlight, "Status", "off", 40.0f, sl::TextAlign::LowerCenter, Vector2(0.5f, 1.0f),
           Vector2(0.0f, -8.0f), Vector2(kPanelSize, 56.0f), true);
  auto& light = flashlight.AddComponent<FlashlightPanel>();
  ButtonWiring::OnClick(flashlight.AddComponent<sl::Button>(), light,
                        &FlashlightPanel::onButtonClick);

  // The booster fires by itself: no button, and taps pass through it.
  sl::GameObject& booster = Frame(canvas, "BoostPanel", Slot(1, 1), kBoosterColor, true);
  booster.tag = BoostPanel::kTag;
  booster.GetComponent<sl::Image>()->raycastTarget = false;
  Icon(booster, PowerUpIcons::Booster());
  CountLabel(booster);
  booster.AddComponent<BoostPanel>();
}

}  // namespace starlift
