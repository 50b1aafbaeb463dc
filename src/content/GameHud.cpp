/*
 * Builds the whole in-run display on one canvas: labels, fuel gauge, level bar, joystick and
 * slider. Build makes the pieces in a fixed sequence, because the rocket finds its labels and
 * images by their place among the active ones. The helpers above it make the animation clips, the
 * gauge's outline and the larger groups of widgets. Sound sources ride on labels and on the gauge,
 * so one lookup gives both the widget and its sound. Components that need several widgets receive
 * them as references once those widgets exist.
 */
#include "content/GameHud.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "content/CorridorGauge.h"
#include "content/GameSounds.h"
#include "content/LevelProgress.h"
#include "content/LowFuelWarning.h"
#include "content/Widgets.h"
#include "platform/audio/AudioSource.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/render/Sprite.h"
#include "platform/ui/Animation.h"
#include "platform/ui/Image.h"
#include "platform/ui/Joystick.h"
#include "platform/ui/Slider.h"
#include "profile/PrefKeys.h"
#include "rocket/RocketFly.h"
#include "rocket/RocketHud.h"
#include "rocket/SliderMove.h"

namespace starlift {

namespace {

using sl::TextAlign;
using sl::Vector2;
using W = Widgets;

// Anchors are fractions of the parent with y running downwards: (0, 1) is the bottom left, so a
// negative y offset moves a widget up.
constexpr Vector2 kTopLeft{0.0f, 0.0f};
constexpr Vector2 kTopRight{1.0f, 0.0f};
constexpr Vector2 kTop{0.5f, 0.0f};
constexpr Vector2 kCentre{0.5f, 0.5f};
constexpr Vector2 kBottomLeft{0.0f, 1.0f};
constexpr sl::Color32 kAddScoreColor{255, 214, 90, 255};

// Finds the clip by the path GameSounds::Register stored it under. Nothing is played here; whoever
// holds the widget starts the source.
void AddSound(sl::GameObject& go, const char* path, float volume) {
  auto& source = go.AddComponent<sl::AudioSource>();
  source.clip = GameSounds::Clip(path);
  source.volume = volume;
}

// Keeps the red, green and blue, so a fade between two keys changes only the opacity and doesn't
// drift towards another colour.
sl::Color32 WithAlpha(sl::Color32 c, uint8_t a) { return {c.r, c.g, c.b, a}; }

/// The banner pops in, holds, then fades: long enough that "Game Over" stays up until the
/// game-over screen arrives.
sl::AnimationClip BannerClip(sl::Color32 color) {
  sl::AnimationClip clip(GameHud::kBannerClip);
  clip.ScaleKey(0.0f, sl::Vector3(0.4f))
      .ScaleKey(0.25f, sl::Vector3(1.12f))
      .ScaleKey(0.4f, sl::Vector3(1.0f));
  // Alpha is 0 at both ends, so the banner is invisible again when the clip runs out at 3.0 s. It
  // is fully opaque from 0.2 to 2.4 s, well after the scaling has settled at 0.4 s.
  clip.ColorKey(0.0f, WithAlpha(color, 0))
      .ColorKey(0.2f, color)
      .ColorKey(2.4f, color)
      .ColorKey(3.0f, WithAlpha(color, 0));
  return clip;
}

/// "+1" pops above the rocket and drifts up as it fades; one second at speed 1 (the rocket
/// plays it at half its climb speed).
sl::AnimationClip AddScoreClip(Vector2 at) {
  sl::AnimationClip clip(GameHud::kAddScoreClip);
  clip.ScaleKey(0.0f, sl::Vector3(0.6f))
      .ScaleKey(0.12f, sl::Vector3(1.2f))
      .ScaleKey(0.25f, sl::Vector3(1.0f));
  // These positions are absolute, not offsets from wherever the label happens to be, so "at" must
  // equal the label's own position or it jumps when the clip starts.
  clip.PositionKey(0.0f, at)
      .PositionKey(0.8f, at + Vector2(0.0f, -110.0f))
      .PositionKey(1.1f, at + Vector2(0.0f, -150.0f));
  clip.ColorKey(0.0f, kAddScoreColor)
      .ColorKey(0.75f, kAddScoreColor)
      .ColorKey(1.1f, WithAlpha(kAddScoreColor, 0));
  return clip;
}

/// A rounded outline with a clear inside, stretched over the gauge (nine-sliced corners).
std::shared_ptr<sl::Sprite> GaugeFrame() {
  constexpr int kSize = 48, kRadius = 18, kLine = 4;
  auto frame = sl::Sprite::Generate("GaugeFrame", kSize, kSize, [](int x, int y) {
    // Distance to the nearer side: 0 and 47 both give 0. This folds the picture onto one quarter,
    // so the same arithmetic draws all four corners.
    auto inset = [](int v) { return std::min(v, kSize - 1 - v); };
    const int dx = std::max(0, kRadius - inset(x)), dy = std::max(0, kRadius - inset(y));
    // Distance in from the rounded edge, negative outside the corner's arc. Pixel (0, 0) has dx =
    // dy = 18, giving 18 - 25.5 = -7.5, so it stays clear; (6, 6) has dx = dy = 12, giving about
    // 1.0, so it is on the line.
    const float fromEdge = static_cast<float>(kRadius) - std::sqrt(static_cast<float>(dx * dx + dy * dy));
    // Beyond the corners dx and dy can both be 0 and fromEdge stays at 18, so the plain distances
    // to the sides take part as well. Halfway down the left side, x = 3 gives 3 (line) and x = 4
    // gives 4 (clear).
    const float edge = std::min({fromEdge, static_cast<float>(inset(x)), static_cast<float>(inset(y))});
    const bool onLine = edge >= 0.0f && edge < kLine;
    return onLine ? sl::Color32{235, 240, 255, 220} : sl::Color32{0, 0, 0, 0};
  });
  // The border equals the corner radius: the 18-pixel corners keep their shape and only the 12
  // pixels between them stretch.
  frame->border = sl::Vector4(static_cast<float>(kRadius));
  return frame;
}

// An empty label shows nothing but still takes its place in the count of labels, which lets a bare
// sound host fill an index.
sl::Text& Hidden(sl::GameObject& canvas, const std::string& name) {
  return W::Label(canvas, name, "", 10.0f, TextAlign::UpperLeft, kTopLeft, Vector2(0.0f), Vector2(10.0f));
}

/// The way to the next level: the level's name, then a thin bar, just under the fuel gauge.
void BuildLevelProgress(sl::GameObject& canvas) {
  // The gauge starts at kEdge + 150 and is 40 high; its frame sticks out 6 more, so the 18 leaves
  // a gap of 12.
  constexpr float top = W::kEdge + 150.0f + 40.0f + 18.0f;  // under the gauge and its frame
  constexpr float captionWidth = 170.0f;
  // Centred under the gauge, as wide as it: a landscape window keeps them together.
  constexpr float gaugeLeft = W::kEdge - 540.0f;
  sl::Text& caption = W::Label(canvas, "LevelCaption", "Level 1", 32.0f, TextAlign::MiddleLeft, kTop,
                               Vector2(gaugeLeft + 4.0f + captionWidth * 0.5f, top - 8.0f),
                               Vector2(captionWidth, 36.0f), true);
  // What the caption leaves of the gauge's width. The bar's right end is then (kEdge - 540) + 170
  // + width = 540 - kEdge, exactly the gauge's right end.
  const float width = 1080.0f - 2.0f * W::kEdge - captionWidth;
  sl::Image& track = W::Panel(canvas, "LevelProgress", kTop, Vector2(gaugeLeft + captionWidth + width * 0.5f, top),
                              Vector2(width, 16.0f), {200, 220, 255, 46}, 8.0f);
  track.raycastTarget = false;
  sl::Image& fill = W::Panel(track.gameObject(), "Fill", kCentre, Vector2(0.0f), Vector2(width, 16.0f),
                             {150, 210, 255, 230}, 8.0f);
  fill.fillMethod = sl::FillMethod::Horizontal;
  fill.fillAmount = 0.0f;
  fill.raycastTarget = false;
  auto& progress = track.gameObject().AddComponent<LevelProgress>();
  progress.bar = sl::Ref<sl::Image>(fill);
  progress.caption = sl::Ref<sl::Text>(caption);
}

/// Over the gauge, after its frame and caption (so the gauge stays image 0 and the rocket's
/// labels keep their indices): the pulse over the fill and "Low fuel" at the bar's right end.
void BuildLowFuelWarning(sl::Image& gauge) {
  // Read from the gauge, so the pulse keeps covering it if the gauge is resized.
  const Vector2 size = gauge.GetComponent<sl::RectTransform>()->sizeDelta;
  sl::Image& pulse = W::Panel(gauge.gameObject(), "LowFuelPulse", kCentre, Vector2(0.0f), size,
                              {255, 236, 220, 0}, 14.0f);
  pulse.fillMethod = sl::FillMethod::Horizontal;
  pulse.raycastTarget = false;
  sl::Text& label = W::Label(gauge.gameObject(), "LowFuelLabel", LowFuelWarning::kText, 30.0f, TextAlign::MiddleRight,
                             Vector2(1.0f, 0.5f), Vector2(-18.0f, 0.0f), Vector2(300.0f, 40.0f), true);
  label.color = {255, 226, 120, 255};
  AddSound(label.gameObject(), GameSounds::kLowFuel, 0.6f);
  // Switched off, the label stays out of the rocket's count of active labels.
  label.gameObject().SetActive(false);
  pulse.gameObject().SetActive(false);
  // The warning sits on the gauge, not on the pulse or the label, because those two start
  // inactive.
  auto& warning = gauge.gameObject().AddComponent<LowFuelWarning>();
  warning.gauge = sl::Ref<sl::Image>(gauge);
  warning.pulse = sl::Ref<sl::Image>(pulse);
  warning.label = sl::Ref<sl::Text>(label);
  warning.beep = sl::Ref<sl::AudioSource>(label.GetComponent<sl::AudioSource>());
}

// Each corner radius is half its panel's size (180 of 360, 118 of 236, 70 of 140), which makes
// circles. Ring and knob ignore touches so that they reach the pad, which carries the Joystick.
// GameScene looks the pad up by the name "Joystick"; under another name JoystickLayout would get
// an empty reference.
void BuildJoystick(sl::GameObject& canvas) {
  sl::Image& pad = W::Panel(canvas, "Joystick", kBottomLeft, Vector2(W::kEdge, -W::kEdge), Vector2(360.0f),
                            {200, 220, 255, 46}, 180.0f);
  sl::GameObject& stick = pad.gameObject();
  stick.tag = "Joystick";
  sl::Image& ring =
      W::Panel(stick, "Ring", kCentre, Vector2(0.0f), Vector2(236.0f), {200, 220, 255, 40}, 118.0f);
  ring.raycastTarget = false;
  sl::Image& knob =
      W::Panel(stick, "Knob", kCentre, Vector2(0.0f), Vector2(140.0f), {235, 242, 255, 170}, 70.0f);
  knob.raycastTarget = false;
  auto& joystick = stick.AddComponent<sl::Joystick>();
  joystick.knob = knob.gameObject().GetComponent<sl::RectTransform>();
}

// GameScene also finds this track by its name, "HudSlider", to hand it to JoystickLayout.
void BuildSlider(sl::GameObject& canvas) {
  // The slider changes nothing in the flight (SliderMove does nothing with it); it shows
  // where the rocket is across the corridor (CorridorGauge).
  sl::Image& track = W::Panel(canvas, "HudSlider", kBottomLeft, Vector2(W::kEdge + 20.0f, -440.0f),
                              Vector2(320.0f, 22.0f), {200, 220, 255, 50}, 11.0f);
  sl::GameObject& go = track.gameObject();
  sl::Image& fill = W::Panel(go, "Fill", Vector2(0.0f, 0.5f), Vector2(0.0f), Vector2(0.0f, 22.0f),
                             {120, 200, 255, 140}, 11.0f);
  fill.raycastTarget = false;
  sl::Image& handle =
      W::Panel(go, "Handle", Vector2(0.0f, 0.5f), Vector2(0.0f), Vector2(52.0f), {235, 242, 255, 190}, 26.0f);
  handle.raycastTarget = false;
  auto& slider = go.AddComponent<sl::Slider>();
  slider.fillRect = fill.gameObject().GetComponent<sl::RectTransform>();
  slider.handleRect = handle.gameObject().GetComponent<sl::RectTransform>();
  slider.value = 0.5f;
  go.AddComponent<CorridorGauge>().slider = sl::Ref<sl::Slider>(slider);
  auto& handler = go.AddComponent<SliderMove>();
  // The callback holds a Ref and checks it on every call, so it does nothing once the SliderMove
  // is gone.
  slider.onValueChanged.Add([ref = sl::Ref<SliderMove>(&handler)](float) {
    if (SliderMove* h = ref.Get()) h->onSliderMove();
  });
}

}  // namespace

// Creation order is the contract here: a new active label belongs after "+1", and no image may be
// made before the gauge. The returned pointers refer to objects that live in the scene; the caller
// doesn't own them.
GameHud::Parts GameHud::Build(sl::Scene& scene) {
  Parts parts;
  sl::GameObject& canvas = W::Canvas(scene, "Canvas", true);
  parts.canvas = &canvas;

  // Labels 0 to 6, in the order the rocket counts them.
  W::Label(canvas, "ScoreLabel", "Score: 0", 58.0f, TextAlign::UpperLeft, kTopLeft,
           Vector2(W::kEdge, W::kEdge), Vector2(500.0f, 76.0f), true);
  sl::Text& speed = W::Label(canvas, "SpeedLabel", "Speed: 0.0", 58.0f, TextAlign::UpperRight, kTopRight,
                             Vector2(-(W::kEdge + kPauseButtonRoom), W::kEdge), Vector2(440.0f, 76.0f), true);
  AddSound(speed.gameObject(), GameSounds::kJump, 0.8f);
  sl::Text& level = Hidden(canvas, "MusicHost");
  AddSound(level.gameObject(), GameSounds::kLoop, 0.45f);
  // The one source here that repeats. GameSounds::MakeLoop cuts the clip to an exact length so
  // that its end meets its start.
  level.GetComponent<sl::AudioSource>()->loop = true;
  level.GetComponent<sl::AudioSource>()->group = sl::AudioGroup::Music;
  sl::Text& resource = Hidden(canvas, "ResourceSoundHost");
  AddSound(resource.gameObject(), GameSounds::kResource, 0.8f);

  sl::Text& banner = W::Label(canvas, "LevelBanner", "", 124.0f, TextAlign::MiddleCenter, kCentre,
                              Vector2(0.0f, -220.0f), Vector2(1000.0f, 180.0f), true);
  // Starts transparent, so setting the text alone shows nothing: the clip must be played to bring
  // the banner up.
  banner.color = WithAlpha(W::kTextColor, 0);
  banner.gameObject().AddComponent<sl::Animation>().AddClip(BannerClip(W::kTextColor));
  parts.banner = &banner;

  // The stored best is read once, while the HUD is built. This label holds index 5, so removing or
  // moving it would shift "+1" from index 6.
  sl::Text& best = W::Label(
      canvas, "BestLabel", "Best: " + std::to_string(sl::PlayerPrefs::GetInt(PrefKeys::kBest)), 40.0f,
      TextAlign::UpperLeft, kTopLeft, Vector2(W::kEdge, W::kEdge + 78.0f), Vector2(500.0f, 56.0f));
  best.color = {190, 206, 255, 255};

  // Shared by the label and its clip, so the animation starts exactly where the label rests.
  const Vector2 addScoreAt(0.0f, 130.0f);  // just above where the rocket shows
  sl::Text& addScore = W::Label(canvas, "AddScoreLabel", "", 92.0f, TextAlign::MiddleCenter, kCentre,
                                addScoreAt, Vector2(420.0f, 130.0f), true);
  addScore.color = WithAlpha(kAddScoreColor, 0);
  addScore.gameObject().AddComponent<sl::Animation>().AddClip(AddScoreClip(addScoreAt));
  AddSound(addScore.gameObject(), GameSounds::kCoin, 0.7f);

  // Image 0: the fuel gauge, filling from the left; its frame and caption come after it.
  sl::Image& gauge = W::Panel(canvas, "FuelGauge", kTop, Vector2(0.0f, W::kEdge + 150.0f),
                              Vector2(1080.0f - 2.0f * W::kEdge, 40.0f), RocketHud::kFuelGreen, 14.0f);
  gauge.fillMethod = sl::FillMethod::Horizontal;
  gauge.raycastTarget = false;
  AddSound(gauge.gameObject(), GameSounds::kCrash, 0.9f);
  // A child of the gauge, 12 units larger each way, so it stands out 6 on every side. The panel is
  // white to leave the sprite's own colour untinted.
  sl::Image& frame = W::Panel(gauge.gameObject(), "Frame", kCentre, Vector2(0.0f),
                              Vector2(1080.0f - 2.0f * W::kEdge + 12.0f, 52.0f), {255, 255, 255, 255});
  frame.sprite = GaugeFrame();
  frame.raycastTarget = false;
  W::Label(gauge.gameObject(), "FuelCaption", "FUEL", 30.0f, TextAlign::MiddleLeft, Vector2(0.0f, 0.5f),
           Vector2(18.0f, 0.0f), Vector2(200.0f, 40.0f), true);
  BuildLowFuelWarning(gauge);
  BuildLevelProgress(canvas);

  BuildJoystick(canvas);
  BuildSlider(canvas);
  // GameScene adds the power-up panels, the pause menu and the hints to this canvas afterwards,
  // and gives the banner to GameController for its level messages.
  return parts;
}

}  // namespace starlift
