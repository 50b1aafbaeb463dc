#include "content/HintOverlayUi.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "content/ButtonWiring.h"
#include "content/GameSounds.h"
#include "content/MenuSounds.h"
#include "content/Widgets.h"
#include "frontend/FirstRunHints.h"
#include "platform/audio/AudioSource.h"
#include "platform/render/Sprite.h"
#include "platform/ui/Animation.h"
#include "platform/ui/Canvas.h"

namespace starlift {

namespace {

using sl::TextAlign;
using sl::Vector2;
using W = Widgets;

constexpr sl::Color32 kHintColor{255, 214, 90, 255};
constexpr sl::Color32 kCalloutFace{12, 18, 44, 235};

/// A rounded amber outline with a clear inside, nine-sliced so it stretches to any frame.
std::shared_ptr<sl::Sprite> Outline() {
  constexpr int kSize = 64, kRadius = 24, kLine = 6;
  // The first two distances run to the nearest side, so one formula serves all four corners. cx
  // and cy are above zero only within 24 pixels of a side, where they measure the way back to the
  // corner circle's centre. Pixel (0, 32) has an edge of 0 and is amber; (6, 32) has 6 and is
  // clear; (0, 0) has about -9.9, outside the rounded corner, and is clear too.
  auto outline = sl::Sprite::Generate("HintFrame", kSize, kSize, [](int x, int y) {
    const int fromX = std::min(x, kSize - 1 - x), fromY = std::min(y, kSize - 1 - y);
    const float cx = static_cast<float>(std::max(0, kRadius - fromX));
    const float cy = static_cast<float>(std::max(0, kRadius - fromY));
    const float inside = static_cast<float>(kRadius) - std::sqrt(cx * cx + cy * cy);
    const float edge = std::min({inside, static_cast<float>(fromX), static_cast<float>(fromY)});
    return edge >= 0.0f && edge < kLine ? kHintColor : sl::Color32{0, 0, 0, 0};
  });
  // The border equals the corner radius, so the round corners lie wholly in the slices that keep
  // their shape while the straight parts stretch.
  outline->border = sl::Vector4(static_cast<float>(kRadius));
  return outline;
}

// Gives nullptr both when no object of that name is found and when it has no RectTransform, so
// renaming a HUD widget shows up as a null target.
sl::RectTransform* RectOf(sl::GameObject& hud, const char* name) {
  sl::GameObject* found = hud.Find(name);
  return found ? found->GetComponent<sl::RectTransform>() : nullptr;
}

/// A frame and its callout (a dark rounded card with the text), placed by FirstRunHints.
FirstRunHints::Hint MakeHint(sl::GameObject& overlay, const std::shared_ptr<sl::Sprite>& outline,
                             const std::string& name, const std::string& text, Vector2 calloutSize, bool above) {
  FirstRunHints::Hint hint;
  sl::Image& frame = W::Panel(overlay, name + "Frame", Vector2(0.0f), Vector2(0.0f), Vector2(10.0f),
                              {255, 255, 255, 255});
  frame.sprite = outline;
  frame.raycastTarget = false;
  hint.frame = sl::Ref<sl::RectTransform>(frame.gameObject().GetComponent<sl::RectTransform>());
  if (!text.empty()) {
    sl::Image& card = W::Panel(overlay, name + "Callout", Vector2(0.0f), Vector2(0.0f), calloutSize, kCalloutFace,
                               28.0f);
    card.raycastTarget = false;
    sl::Text& label = W::Label(card.gameObject(), "Text", text, 42.0f, TextAlign::MiddleCenter, Vector2(0.5f),
                               Vector2(0.0f), calloutSize - Vector2(36.0f, 16.0f), true);
    label.color = kHintColor;
    // The card's size, less a margin, whatever size the card is given.
    auto& textRect = *label.GetComponent<sl::RectTransform>();
    textRect.anchorMin = Vector2(0.0f);
    textRect.anchorMax = Vector2(1.0f);
    textRect.sizeDelta = -Vector2(36.0f, 16.0f);
    hint.callout = sl::Ref<sl::RectTransform>(card.gameObject().GetComponent<sl::RectTransform>());
  }
  hint.above = above;
  hint.size = calloutSize;
  return hint;
}

}  // namespace

void HintOverlayUi::Build(sl::Scene& scene, sl::GameObject& hud) {
  sl::GameObject& canvas = scene.CreateObject("HintCanvas");
  canvas.AddComponent<sl::Canvas>().sortOrder = kSortOrder;
  auto& hints = canvas.AddComponent<FirstRunHints>();
  hints.tapSound = sl::Ref<sl::AudioSource>(MenuSounds::Attach(canvas, GameSounds::kTap));

  sl::Image& dim = W::Backdrop(canvas, "HintOverlay", {2, 4, 14, 165});
  sl::GameObject& overlay = dim.gameObject();
  hints.overlay = sl::Ref<sl::GameObject>(overlay);
  sl::Button& anywhere = overlay.AddComponent<sl::Button>();
  ButtonWiring::OnClick(anywhere, hints, &FirstRunHints::onDismissClick);

  // A wide window: these four in the middle, under the fuel's callout, a little smaller.
  sl::Text& title = W::Label(overlay, "Title", "How to fly", 96.0f, TextAlign::MiddleCenter, Vector2(0.5f),
                             Vector2(0.0f, -398.0f), Vector2(1000.0f, 130.0f), true);
  W::Wide(title, Vector2(960.0f, 542.0f), 0.8f);
  sl::Text& start = W::Label(overlay, "TapToStart", "Tap anywhere to start", 64.0f, TextAlign::MiddleCenter,
                             Vector2(0.5f), Vector2(0.0f, -280.0f), Vector2(1000.0f, 100.0f), true);
  start.color = kHintColor;
  W::Wide(start, Vector2(960.0f, 640.0f), 0.8f);
  sl::AnimationClip pulse("HintPulse");
  pulse.loop = true;
  pulse.ScaleKey(0.0f, sl::Vector3(1.0f)).ScaleKey(0.6f, sl::Vector3(1.07f)).ScaleKey(1.2f, sl::Vector3(1.0f));
  start.gameObject().AddComponent<sl::Animation>().AddClip(std::move(pulse));
  start.gameObject().GetComponent<sl::Animation>()->Play("HintPulse");
  // How a run scores and how it ends, under the call to start.
  W::Wide(W::Label(overlay, "Scoring", "Fly past planets to score", 50.0f, TextAlign::MiddleCenter, Vector2(0.5f),
                   Vector2(0.0f, -192.0f), Vector2(1000.0f, 70.0f), true),
          Vector2(960.0f, 718.0f), 0.8f);
  W::Wide(W::Label(overlay, "RunEnd", "A crash or an empty tank ends the run", 50.0f, TextAlign::MiddleCenter,
                   Vector2(0.5f), Vector2(0.0f, -120.0f), Vector2(1000.0f, 70.0f), true),
          Vector2(960.0f, 780.0f), 0.8f);

  const auto outline = Outline();
  // The stick and the bar above it in one frame, so neither callout covers the other.
  FirstRunHints::Hint stick = MakeHint(overlay, outline, "Joystick",
                                       "Drag the stick to steer. The bar above it: where you are across the corridor",
                                       Vector2(470.0f, 250.0f), true);
  stick.wideSize = Vector2(400.0f, 300.0f);  // clear of the fuel's callout
  stick.targets = {sl::Ref<sl::RectTransform>(RectOf(hud, "Joystick")),
                   sl::Ref<sl::RectTransform>(RectOf(hud, "HudSlider"))};
  // The gauge and the level's bar under it in one frame: the callout goes below both.
  FirstRunHints::Hint fuel = MakeHint(overlay, outline, "Fuel",
                                      "Fuel burns all the time: fly through fuel cans to refill. "
                                      "The thin bar: the way to the next level",
                                      Vector2(940.0f, 160.0f), false);
  fuel.targets = {sl::Ref<sl::RectTransform>(RectOf(hud, "FuelGauge")),
                  sl::Ref<sl::RectTransform>(RectOf(hud, "LevelProgress")),
                  sl::Ref<sl::RectTransform>(RectOf(hud, "LevelCaption"))};
  FirstRunHints::Hint panels = MakeHint(overlay, outline, "PowerUps",
                                        "Tap a power-up to use it: shield, freeze, hyper jump, flashlight. "
                                        "The chevrons (boost) fire by themselves: 2 points a planet",
                                        Vector2(500.0f, 340.0f), true);
  panels.wideSize = Vector2(880.0f, 200.0f);
  panels.wideAtBottom = true;
  hints.hints = {stick, fuel};
  // One frame per button; the callout sits above them together.
  const char* buttons[] = {"ShieldPanel", "FreezePanel", "HyperJumpPanel", "FlashlightPanel", "BoostPanel"};
  for (const char* name : buttons) {
    FirstRunHints::Hint one = MakeHint(overlay, outline, name, "", Vector2(0.0f), true);
    one.targets = {sl::Ref<sl::RectTransform>(RectOf(hud, name))};
    hints.hints.push_back(one);
    panels.targets.emplace_back(RectOf(hud, name));
  }
  // Its own frame would cover the booster between them: the callout only.
  if (sl::GameObject* frame = panels.frame.Get() ? &panels.frame->gameObject() : nullptr) frame->SetActive(false);
  hints.hints.push_back(panels);
  overlay.SetActive(false);  // FirstRunHints shows it on a first run
}

}  // namespace starlift
