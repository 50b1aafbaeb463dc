/*
 * Plays three short answers to a tap: a sideways shake, a ring of flying coins and a line of text
 * on a card. The static calls look up the scene's MenuAnswers and draw nothing when there is none.
 * Shake, Burst and ShowToast only set the state up; Update then moves it all forward by unscaled
 * time. An age of -1 marks the burst or the toast as idle, while a shake stays in its list until
 * it has run out. Coins and card are made once by Build and reused after that.
 */
#include "frontend/MenuAnswers.h"

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "profile/VibrationSetting.h"

namespace starlift {

namespace {

constexpr sl::Color32 kCoinColor{255, 206, 64, 255};
constexpr float kCoinSize = 34.0f;
constexpr float kCoinReach = 190.0f;

// Places a piece whose anchors and pivot are the layer's top-left corner at a canvas point
// (the layer spans the canvas, which a wide window starts left of the reference).
void PlaceAt(sl::RectTransform& rect, sl::Vector2 centre, sl::Vector2 size) {
  // With the pivot on the corner, half the size has to come off to centre the piece: a 34-unit
  // coin meant for (500, 300) on a layer whose corner is (-100, 0) gets the position (583, 283).
  rect.anchorMin = rect.anchorMax = rect.pivot = sl::Vector2(0.0f);
  const sl::Vector2 layerCorner = sl::RectTransform::FrameOf(rect.gameObject().parent()).CanvasRect().min;
  rect.anchoredPosition = centre - layerCorner - size * 0.5f;
  rect.sizeDelta = size;
}

// Replaces the alpha instead of scaling it. The clamp keeps the cast within 0 to 255, and the
// added half rounds: 0.5 gives 128.
sl::Color32 WithAlpha(sl::Color32 c, float alpha) {
  return {c.r, c.g, c.b, static_cast<uint8_t>(std::clamp(alpha, 0.0f, 1.0f) * 255.0f + 0.5f)};
}

}  // namespace

void MenuAnswers::Reflect(sl::FieldVisitor& v) {
  SL_FIELD(burstAge);
  SL_FIELD(toastAge);
}

MenuAnswers* MenuAnswers::In(const sl::Scene& scene) { return scene.FindObjectOfType<MenuAnswers>(); }

// The hidden card keeps its last text, so the age decides whether there is anything to report.
std::string MenuAnswers::toastShown() const {
  const sl::Text* text = toastText.Get();
  return toastAge >= 0.0f && text != nullptr ? text->text : std::string();
}

void MenuAnswers::Build() {
  if (layer) return;
  sl::GameObject& root = gameObject().CreateChild("Answers");
  root.AddComponent<sl::RectTransform>().Stretch();
  layer = sl::Ref<sl::GameObject>(root);
  for (int i = 0; i < kCoins; ++i) {
    sl::GameObject& coin = root.CreateChild("Coin");
    PlaceAt(coin.AddComponent<sl::RectTransform>(), sl::Vector2(0.0f), sl::Vector2(kCoinSize));
    auto& image = coin.AddComponent<sl::Image>();
    image.color = kCoinColor;
    image.cornerRadius = kCoinSize * 0.5f;
    // The coins fly over the panels; as raycast targets they would catch taps meant for the
    // buttons below.
    image.raycastTarget = false;
    coin.SetActive(false);
    coins.emplace_back(image);
  }
  sl::GameObject& card = root.CreateChild("Toast");
  // Mid-screen: over whatever panel is open, for the moment it shows.
  card.AddComponent<sl::RectTransform>().Place(sl::Vector2(0.5f), sl::Vector2(0.0f), sl::Vector2(760.0f, 130.0f));
  auto& face = card.AddComponent<sl::Image>();
  face.color = {12, 18, 44, 235};
  face.cornerRadius = 36.0f;
  face.raycastTarget = false;
  sl::GameObject& line = card.CreateChild("Text");
  line.AddComponent<sl::RectTransform>().Stretch();
  auto& text = line.AddComponent<sl::Text>();
  text.fontSize = 52.0f;
  text.bold = true;
  text.alignment = sl::TextAlign::MiddleCenter;
  text.color = kCoinColor;
  text.raycastTarget = false;
  card.SetActive(false);
  toast = sl::Ref<sl::GameObject>(card);
  toastText = sl::Ref<sl::Text>(text);
}

// The pulse comes first, so it is asked for even when the scene has no MenuAnswers or the pressed
// component has no rect.
void MenuAnswers::Refused(sl::Component& pressed) {
  VibrationSetting::Pulse(VibrationSetting::kRefused);
  if (MenuAnswers* answers = In(pressed.scene()))
    if (auto* rect = pressed.GetComponent<sl::RectTransform>()) answers->Shake(*rect);
}

// The centre is read once, at the purchase, so the coins do not follow a button that moves or
// scrolls afterwards.
void MenuAnswers::Bought(sl::Component& pressed) {
  MenuAnswers* answers = In(pressed.scene());
  const auto* rect = pressed.GetComponent<sl::RectTransform>();
  if (answers != nullptr && rect != nullptr) answers->Burst(rect->CanvasRect().center());
}

void MenuAnswers::Toast(const sl::Scene& scene, const std::string& text) {
  if (MenuAnswers* answers = In(scene)) answers->ShowToast(text);
}

void MenuAnswers::Shake(sl::RectTransform& rect) {
  for (Shaking& s : shakes)
    if (s.rect.Get() == &rect) {
      s.age = 0.0f;  // shaken again: from the start, around the same rest
      return;
    }
  // The rest position is taken only when no shake of this rect is running. Read in mid-shake, it
  // would be off centre, and the rect would end up displaced.
  shakes.push_back({sl::Ref<sl::RectTransform>(&rect), rect.anchoredPosition, 0.0f});
}

// There is one set of coins, so a second purchase during a burst restarts them all from the new
// point.
void MenuAnswers::Burst(sl::Vector2 at) {
  Build();
  burstFrom = at;
  burstAge = 0.0f;
  for (const auto& coin : coins)
    if (sl::Image* image = coin.Get()) image->gameObject().SetActive(true);
}

void MenuAnswers::ShowToast(const std::string& text) {
  Build();
  if (sl::Text* line = toastText.Get()) line->text = text;
  if (sl::GameObject* card = toast.Get()) card->SetActive(true);
  toastAge = 0.0f;
}

void MenuAnswers::Update() {
  const float dt = sl::Time::unscaledDeltaTime;
  for (Shaking& s : shakes) {
    s.age += dt;
    if (sl::RectTransform* rect = s.rect.Get()) {
      // The swing fades in a straight line: half way, at 0.175 s, it is at most 8 units. At 55
      // radians a second, the 0.35 s hold about three full swings.
      const float left = std::max(0.0f, 1.0f - s.age / kShakeSeconds);
      rect->anchoredPosition = s.rest + sl::Vector2(kShakeAmplitude * left * std::sin(s.age * 55.0f), 0.0f);
    }
  }
  // Ended shakes are put back exactly on their rest, since the last sine step rarely lands there;
  // entries whose rect is gone are just dropped.
  std::erase_if(shakes, [](const Shaking& s) {
    if (s.age < kShakeSeconds && s.rect) return false;
    if (sl::RectTransform* rect = s.rect.Get()) rect->anchoredPosition = s.rest;
    return true;
  });

  if (burstAge >= 0.0f) {
    burstAge += dt;
    const float u = std::min(burstAge / kBurstSeconds, 1.0f);
    for (size_t i = 0; i < coins.size(); ++i) {
      sl::Image* image = coins[i].Get();
      if (image == nullptr) continue;
      // Evenly round, a little up: a fountain from the button, with no random draw.
      const float angle = 6.2831853f * static_cast<float>(i) / static_cast<float>(coins.size()) + 0.3f;
      // Every third coin shares a distance: 133, 161.5 or 190 units. The last factor starts fast
      // and slows down, with 75% of the way done at half time.
      const float reach = kCoinReach * (0.7f + 0.3f * static_cast<float>(i % 3) / 2.0f) * (1.0f - (1.0f - u) * (1.0f - u));
      // Canvas y grows downward, so the -0.6 * u term lifts the coins as they age, by 114 units at
      // the end for the farthest.
      const sl::Vector2 at = burstFrom + sl::Vector2(std::cos(angle), std::sin(angle) - 0.6f * u) * reach;
      if (auto* rect = image->GetComponent<sl::RectTransform>()) PlaceAt(*rect, at, sl::Vector2(kCoinSize));
      image->color = WithAlpha(kCoinColor, 1.0f - u);
      if (u >= 1.0f) image->gameObject().SetActive(false);
    }
    // Goes idle only after the loop, so the final frame has hidden each coin first.
    if (u >= 1.0f) burstAge = -1.0f;
  }

  if (toastAge >= 0.0f) {
    toastAge += dt;
    if (toastAge >= kToastSeconds) {
      toastAge = -1.0f;
      if (sl::GameObject* card = toast.Get()) card->SetActive(false);
    }
  }
}

}  // namespace starlift
