/*
 * Builds the rewarded-video overlay in a scene, runs it frame by frame and hands one result to the
 * caller's callback. Open creates the objects and stores the callback; Update then adds up elapsed
 * time, which drives the bar, the countdown and the normal end. The timer, a back request, the
 * close button, a scripted outcome and destruction all lead to Finish, and the finished_ flag they
 * share lets the first of them win.
 */
#include "platform/ads/RewardedVideoOverlay.h"

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/ui/Animation.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace sl {

namespace {
constexpr Color32 kBackdrop{5, 7, 22, 246};
constexpr Color32 kScreen{16, 22, 58, 255};
constexpr Color32 kBarBack{40, 46, 80, 255};
constexpr Color32 kBarFill{255, 184, 40, 255};
constexpr Color32 kWhite{255, 255, 255, 255};
constexpr Color32 kButton{60, 66, 104, 255};

// A corner radius of half the size rounds the box into a disc, as 130 does for the 260-unit sun;
// the default 0 leaves it square.
Image& Box(GameObject& parent, const char* name, Vector2 anchor, Vector2 position, Vector2 size,
           Color32 color, float corner = 0.0f) {
  GameObject& go = parent.CreateChild(name);
  go.AddComponent<RectTransform>().Place(anchor, position, size);
  Image& image = go.AddComponent<Image>();
  image.color = color;
  image.cornerRadius = corner;
  return image;
}

Text& Label(GameObject& parent, const char* name, Vector2 anchor, Vector2 position, Vector2 size,
            const std::string& text, float fontSize, bool bold) {
  GameObject& go = parent.CreateChild(name);
  go.AddComponent<RectTransform>().Place(anchor, position, size);
  Text& label = go.AddComponent<Text>();
  label.text = text;
  label.fontSize = fontSize;
  label.bold = bold;
  label.alignment = TextAlign::MiddleCenter;
  label.color = kWhite;
  label.shadow = true;
  return label;
}

// A pulsing sun with two planets sweeping past it: enough motion to read as "playing".
void BuildAnimation(GameObject& screen) {
  Image& sun = Box(screen, "Sun", {0.5f, 0.5f}, {0.0f, 0.0f}, {260.0f, 260.0f}, {255, 200, 80, 255}, 130.0f);
  AnimationClip pulse("Pulse");
  pulse.loop = true;
  // The last key repeats the first in both size and colour, so the loop restarts without a visible
  // jump.
  pulse.ScaleKey(0.0f, Vector3(1.0f)).ScaleKey(0.6f, Vector3(1.12f)).ScaleKey(1.2f, Vector3(1.0f));
  pulse.ColorKey(0.0f, {255, 200, 80, 255}).ColorKey(0.6f, {255, 150, 60, 255}).ColorKey(1.2f, {255, 200, 80, 255});
  auto& sunAnimation = sun.gameObject().AddComponent<Animation>();
  sunAnimation.AddClip(pulse);
  sunAnimation.Play("Pulse");

  struct Orbit {
    const char* name;
    float size, y, period;
    Color32 color;
  };
  // The planets cross in straight lines, one above the sun and one below. Their periods differ
  // (3.0 and 2.2), so they drift out of step. At the ends of the sweep PlanetA reaches 420 + 45 =
  // 465 units from the centre, still inside the screen's half width of 492.
  for (const Orbit& o : {Orbit{"PlanetA", 90.0f, -200.0f, 3.0f, {80, 170, 255, 255}},
                         Orbit{"PlanetB", 60.0f, 190.0f, 2.2f, {230, 90, 150, 255}}}) {
    Image& planet = Box(screen, o.name, {0.5f, 0.5f}, {-420.0f, o.y}, {o.size, o.size}, o.color, o.size / 2);
    AnimationClip sweep("Sweep");
    sweep.loop = true;
    sweep.PositionKey(0.0f, {-420.0f, o.y}).PositionKey(o.period, {420.0f, o.y});
    auto& animation = planet.gameObject().AddComponent<Animation>();
    animation.AddClip(sweep);
    animation.Play("Sweep");
  }
}
}  // namespace

RewardedVideoOverlay& RewardedVideoOverlay::Open(Scene& scene, const Settings& settings,
                                                 AdService::FinishCallback onFinish) {
  scene.BeginBuild();
  GameObject& root = scene.CreateObject("RewardedVideo");
  auto& overlay = root.AddComponent<RewardedVideoOverlay>();
  overlay.placementId = settings.placementId;
  // A length that is not finite, or is negative, becomes 0, which progress() treats as fully
  // played; such a video finishes on its first Update.
  overlay.seconds = std::isfinite(settings.seconds) ? std::max(settings.seconds, 0.0f) : 0.0f;
  overlay.onFinish_ = std::move(onFinish);
  // Stored here and reported from Update, so the callback never runs inside Open.
  overlay.outcome_ = settings.outcome;
  // With a scripted outcome nothing below is built and the three widget references stay empty;
  // Update finishes before it would need them.
  if (!settings.outcome) {
    root.AddComponent<Canvas>().sortOrder = kSortOrder;
    // Takes every tap, so nothing under the video can be pressed while it plays.
    Image& backdrop = Box(root, "Backdrop", {0.5f, 0.5f}, {0.0f, 0.0f}, Canvas::ReferenceSize(), kBackdrop);
    backdrop.gameObject().GetComponent<RectTransform>()->Stretch();
    backdrop.coversWindow = true;
    Image& screen = Box(root, "Screen", {0.5f, 0.5f}, {0.0f, -60.0f}, {984.0f, 1100.0f}, kScreen, 36.0f);
    BuildAnimation(screen.gameObject());
    // A wide window is 1080 units tall: the screen a little smaller in its middle, the lines
    // under the picture placed from the middle too.
    screen.GetComponent<RectTransform>()->PlaceWide({0.5f, 0.5f}, {0.0f, 0.0f}, {984.0f, 1100.0f}, 0.85f);
    Label(root, "Title", {0.5f, 0.0f}, {0.0f, 290.0f}, {760.0f, 90.0f}, "Sponsored video", 64.0f, true)
        .GetComponent<RectTransform>()
        ->PlaceWide({0.5f, 0.5f}, {0.0f, -380.0f}, {760.0f, 90.0f});
    Label(screen.gameObject(), "Hint", {0.5f, 1.0f}, {0.0f, -90.0f}, {900.0f, 70.0f},
          "Watch to the end to earn your reward", 40.0f, false);
    if (settings.testMode)
      Label(root, "TestMode", {0.0f, 0.0f}, {220.0f, 120.0f}, {360.0f, 70.0f}, "TEST MODE", 40.0f, true);

    Image& bar = Box(root, "ProgressBack", {0.5f, 1.0f}, {0.0f, -300.0f}, {840.0f, 40.0f}, kBarBack, 20.0f);
    bar.GetComponent<RectTransform>()->PlaceWide({0.5f, 0.5f}, {0.0f, 230.0f}, {840.0f, 40.0f}, 0.85f);
    Image& fill = Box(bar.gameObject(), "Progress", {0.5f, 0.5f}, {0.0f, 0.0f}, {840.0f, 40.0f}, kBarFill, 20.0f);
    fill.fillMethod = FillMethod::Horizontal;
    fill.fillAmount = 0.0f;
    overlay.progressBar = Ref<Image>(fill);
    overlay.countdown = Ref<Text>(
        Label(root, "Countdown", {0.5f, 1.0f}, {0.0f, -220.0f}, {840.0f, 70.0f}, "", 44.0f, false));
    overlay.countdown->GetComponent<RectTransform>()->PlaceWide({0.5f, 0.5f}, {0.0f, 290.0f}, {840.0f, 70.0f});

    Image& close = Box(root, "Close", {1.0f, 0.0f}, {-120.0f, 120.0f}, {140.0f, 140.0f}, kButton, 40.0f);
    Label(close.gameObject(), "X", {0.5f, 0.5f}, {0.0f, 0.0f}, {140.0f, 140.0f}, "X", 68.0f, true);
    auto& button = close.gameObject().AddComponent<Button>();
    // The handler holds a reference that it checks on each press, not a bare pointer, so a press
    // after the overlay has gone does nothing.
    Ref<RewardedVideoOverlay> self(overlay);
    button.onClick.Add([self] {
      if (RewardedVideoOverlay* o = self.Get()) o->Close();
    });
    overlay.closeButton = Ref<Button>(button);
    // Fills in the label, created empty above, so it has its text before the first Update.
    overlay.ShowCountdown();
  }
  scene.EndBuild();
  return overlay;
}

void RewardedVideoOverlay::Reflect(FieldVisitor& v) {
  SL_FIELD(placementId);
  SL_FIELD(seconds);
  SL_FIELD(elapsed);
  SL_FIELD(progressBar);
  SL_FIELD(countdown);
  SL_FIELD(closeButton);
}

float RewardedVideoOverlay::progress() const {
  // Avoids dividing by zero; a video without length counts as complete.
  if (seconds <= 0.0f) return 1.0f;
  return std::clamp(elapsed / seconds, 0.0f, 1.0f);
}

void RewardedVideoOverlay::Update() {
  // Once a result is out, later frames must not add time or report again.
  if (finished_) return;
  if (outcome_) {
    Finish(*outcome_);
    return;
  }
  // Escape or a gamepad's B closes it, as the close button does.
  if (Input::backRequested()) {
    // Judged on the time played up to the previous frame; returning here keeps the timer check
    // below from running after the result is out.
    Close();
    return;
  }
  // A video plays in real time, whatever the game's time scale.
  elapsed += std::max(Time::unscaledDeltaTime, 0.0f);
  if (Image* bar = progressBar.Get()) bar->fillAmount = progress();
  ShowCountdown();
  // The same slack as timed waits, so 300 frames of 1/60 s make five seconds.
  if (elapsed + 1e-5f >= seconds) Finish(ShowResult::Finished);
}

void RewardedVideoOverlay::ShowCountdown() {
  Text* label = countdown.Get();
  if (label == nullptr) return;
  // Rounds up, so a 5 s video opens on "5" and shows "1" during its last second. The small
  // subtraction absorbs rounding error: 1.00002 s left still reads 1, not 2. At zero left the
  // result is 0, which switches to the closing text.
  const int left = static_cast<int>(std::ceil(std::max(seconds - elapsed, 0.0f) - 1e-4f));
  label->text = left > 0 ? "Reward in " + std::to_string(left) + " s" : "Reward earned!";
}

void RewardedVideoOverlay::Close() {
  if (finished_) return;
  // Closing at 3 s of 5 gives 0.6 and so Skipped; a full bar still earns Finished.
  Finish(progress() >= 1.0f ? ShowResult::Finished : ShowResult::Skipped);
}

void RewardedVideoOverlay::OnDestroy() {
  // Also reached after Finish has destroyed the object itself; the flag then stops a second
  // report.
  if (!finished_) Finish(ShowResult::Skipped);
}

void RewardedVideoOverlay::Finish(ShowResult result) {
  // Set before anything else, so neither the destruction requested next nor a Close made from the
  // callback can report again.
  finished_ = true;
  Destroy(gameObject());
  // Moved to a local so the function stays alive while it runs, even if it brings this overlay
  // down. No member is touched after the call.
  AdService::FinishCallback callback = std::move(onFinish_);
  onFinish_ = nullptr;
  if (callback) callback(result);
}

}  // namespace sl
