/*
 * Paints a power-up panel's state onto its icon, face and badge every frame, without changing the
 * panel. Stock and Lit find the panel's concrete type by dynamic_cast, and Update colours from
 * their answers. Tapped merely sets a timer, which Update runs down as a shake around the position
 * Start recorded.
 */
#include "content/PanelLook.h"

#include <algorithm>
#include <cmath>

#include "hud/BoostPanel.h"
#include "hud/ChargePanel.h"
#include "hud/FlashlightPanel.h"
#include "hud/PanelText.h"
#include "platform/core/Operations.h"
#include "platform/core/Time.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace starlift {

void PanelLook::Reflect(sl::FieldVisitor& v) {
  SL_FIELD(panel);
  SL_FIELD(face);
  SL_FIELD(icon);
  SL_FIELD(badge);
  SL_FIELD(badgeText);
  SL_FIELD(countdown);
  SL_FIELD(litFace);
  SL_FIELD(dimFace);
  SL_FIELD(shakeLeft);
}

void PanelLook::RegisterOperations() { sl::Operations::Register<PanelLook>("Tapped", &PanelLook::Tapped); }

void PanelLook::Start() {
  if (const sl::Image* picture = icon.Get())
    if (const auto* rect = picture->GetComponent<sl::RectTransform>()) iconRest = rect->anchoredPosition;
}

// An unset panel fails every cast and counts as empty.
float PanelLook::Stock() const {
  const sl::Component* behaviour = panel.Get();
  if (const auto* charges = dynamic_cast<const ChargePanel*>(behaviour)) return charges->fillArea;
  if (const auto* booster = dynamic_cast<const BoostPanel*>(behaviour)) return booster->fillArea;
  if (const auto* flashlight = dynamic_cast<const FlashlightPanel*>(behaviour)) return flashlight->fillArea;
  return 0.0f;
}

// A flashlight at 0.3 is lit though its badge stays hidden, while a charge panel needs a full 1.
// The booster ignores its stock.
bool PanelLook::Lit() const {
  const sl::Component* behaviour = panel.Get();
  if (dynamic_cast<const FlashlightPanel*>(behaviour) != nullptr) return Stock() > 0.0f;
  if (dynamic_cast<const BoostPanel*>(behaviour) != nullptr) {
    const sl::GameObject* running = countdown.Get();
    return running != nullptr && running->activeSelf();
  }
  return Stock() >= 1.0f;
}

void PanelLook::Tapped() {
  // The booster takes no taps, and a flashlight that is on is switched off by one.
  const sl::Component* behaviour = panel.Get();
  if (behaviour == nullptr || dynamic_cast<const BoostPanel*>(behaviour) != nullptr) return;
  if (!Lit()) shakeLeft = kShakeSeconds;
}

void PanelLook::Update() {
  const bool lit = Lit();
  if (sl::Image* picture = icon.Get()) picture->color = lit ? kLitIcon : kDimIcon;
  if (sl::Image* plate = face.Get()) plate->color = lit ? litFace : dimFace;

  const float stock = Stock();
  if (sl::Text* number = badgeText.Get()) number->text = PanelText::WholeCharges(stock);
  if (sl::Image* disc = badge.Get()) disc->enabled = stock >= 1.0f;

  // The frame in which the timer reaches zero still runs to the end and puts the icon back at
  // rest; later frames stop here.
  if (shakeLeft <= 0.0f) return;
  // Real time: the shake is the screen's answer to a finger, whatever the game's clock does.
  shakeLeft = std::max(shakeLeft - sl::Time::unscaledDeltaTime, 0.0f);
  const float t = kShakeSeconds - shakeLeft;
  // The swing fades linearly: with 0.16 s left it reaches at most 8 units. At 55 radians a second,
  // 0.32 s holds nearly three full swings.
  const float swing = kShakeDistance * (shakeLeft / kShakeSeconds) * std::sin(t * 55.0f);
  if (sl::Image* picture = icon.Get())
    if (auto* rect = picture->GetComponent<sl::RectTransform>())
      rect->anchoredPosition = iconRest + sl::Vector2(shakeLeft > 0.0f ? swing : 0.0f, 0.0f);
}

}  // namespace starlift
