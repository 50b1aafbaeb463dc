/*
 * Freezes the run under an overlay and lays frames and callouts around the HUD widgets they
 * explain, until a dismissal stores that the hints were seen. Start decides from the stored flag
 * whether to show anything; Update then holds the time scale at 0 and places the hints again. A
 * tap and the keys both end in onDismissClick, which hides the overlay and sets the time scale
 * back to 1. The static queries let other code ask whether the hints still hold the scene.
 */
#include "frontend/FirstRunHints.h"

#include <algorithm>
#include <limits>

#include "frontend/MenuSound.h"
#include "platform/core/GameObject.h"
#include "platform/core/Operations.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Graphic.h"
#include "profile/PrefKeys.h"
#include "replay/ReplayDirector.h"

namespace starlift {

namespace {

// Places a widget whose anchors and pivot are the canvas's top-left corner (as the
// overlay's frames and callouts are) at a canvas position.
/// The rectangle the overlay's frames and callouts are placed in (the canvas, as wide as the
/// window).
sl::UiRect ParentRect(const sl::RectTransform& rect) {
  return sl::RectTransform::FrameOf(rect.gameObject().parent()).CanvasRect();
}

/// `topLeft` in canvas units.
void PlaceAt(sl::RectTransform& rect, sl::Vector2 topLeft, sl::Vector2 size) {
  rect.anchorMin = rect.anchorMax = rect.pivot = sl::Vector2(0.0f);
  // The position counts from the parent's corner, so the parent's origin is taken off: canvas x
  // 150 in a parent starting at -240 becomes 390.
  rect.anchoredPosition = topLeft - ParentRect(rect).min;
  rect.sizeDelta = size;
}

}  // namespace

void FirstRunHints::Reflect(sl::FieldVisitor& v) {
  SL_FIELD(overlay);
  SL_FIELD(tapSound);
}

void FirstRunHints::RegisterOperations() {
  sl::Operations::Register<FirstRunHints>("onDismissClick", &FirstRunHints::onDismissClick);
}

bool FirstRunHints::showing() const {
  const sl::GameObject* shown = overlay.Get();
  return shown != nullptr && shown->activeSelf();
}

bool FirstRunHints::Holding(const sl::Scene& scene) {
  const auto* hints = scene.FindObjectOfType<FirstRunHints>();
  // showing() is already false in the rest of the dismissing frame, so the stored frame number
  // keeps the answer true until the next one.
  return hints != nullptr && (hints->showing() || hints->dismissedFrame_ == sl::Time::frameCount);
}

void FirstRunHints::Start() {
  const bool seen = sl::PlayerPrefs::GetInt(PrefKeys::kHintsShown) == 1;
  if (sl::GameObject* shown = overlay.Get()) shown->SetActive(!seen);
  if (seen) return;
  sl::Time::timeScale = 0.0f;
  if (ReplayDirector::playing()) Veil();
  Place();
}

void FirstRunHints::Veil() {
  veiled_ = true;
  if (sl::GameObject* shown = overlay.Get())
    for (sl::Graphic* graphic : shown->GetComponentsInChildren<sl::Graphic>(true)) graphic->color.a = 0;
}

bool FirstRunHints::HoldingReplay(const sl::Scene& scene) {
  const auto* hints = scene.FindObjectOfType<FirstRunHints>();
  return hints != nullptr && hints->veiled_ && hints->showing();
}

void FirstRunHints::Update() {
  if (!showing()) return;
  sl::Time::timeScale = 0.0f;  // nothing else may start the run under the hints
  Place();
  if (sl::Input::submitRequested() || sl::Input::backRequested() || sl::Input::pauseRequested()) onDismissClick();
}

void FirstRunHints::Place() {
  constexpr float kFar = std::numeric_limits<float>::max();
  for (const Hint& hint : hints) {
    // Starts inside out, so the first active target sets both corners; with none, min.x stays
    // above max.x and the hint is skipped below.
    sl::UiRect around{sl::Vector2(kFar), sl::Vector2(-kFar)};
    for (const auto& ref : hint.targets)
      if (const sl::RectTransform* target = ref.Get(); target != nullptr && target->isActiveAndEnabled()) {
        const sl::UiRect r = target->CanvasRect();
        around.min = glm::min(around.min, r.min);
        around.max = glm::max(around.max, r.max);
      }
    if (around.min.x > around.max.x) continue;  // nothing to point at
    around.min -= sl::Vector2(kFramePadding);
    around.max += sl::Vector2(kFramePadding);
    if (sl::RectTransform* frame = hint.frame.Get()) PlaceAt(*frame, around.min, around.size());
    sl::RectTransform* callout = hint.callout.Get();
    if (callout == nullptr) continue;
    const bool wide = sl::Canvas::Wide();
    const sl::Vector2 size = wide && hint.wideSize.x > 0.0f ? hint.wideSize : hint.size;
    const sl::UiRect screen = ParentRect(*callout);
    if (wide && hint.wideAtBottom) {
      // On a 1920 x 1080 screen starting at 0, a 600 x 140 callout goes to x 960 - 300 = 660 and y
      // 1080 - 48 - 140 = 892.
      PlaceAt(*callout, sl::Vector2(screen.center().x - size.x * 0.5f, screen.max.y - kEdge - size.y), size);
      continue;
    }
    // Centred on the frame, kept clear of the screen's rounded corners.
    const float x = std::clamp(around.center().x - size.x * 0.5f, screen.min.x + kEdge,
                               std::max(screen.min.x + kEdge, screen.max.x - kEdge - size.x));
    // y grows downwards: above a frame whose top is at 900, a callout 160 high starts at 900 - 18
    // - 160 = 722; below a frame ending at 300 it starts at 318.
    const float y = hint.above ? around.min.y - kCalloutGap - size.y : around.max.y + kCalloutGap;
    PlaceAt(*callout, sl::Vector2(x, y), size);
  }
}

void FirstRunHints::onDismissClick() {
  // Without this, a call made when no hints are up would still set the time scale to 1.
  if (!showing()) return;
  MenuSound::Play(tapSound);
  sl::PlayerPrefs::SetInt(PrefKeys::kHintsShown, 1);
  if (sl::GameObject* shown = overlay.Get()) shown->SetActive(false);
  dismissedFrame_ = sl::Time::frameCount;
  sl::Time::timeScale = 1.0f;
}

}  // namespace starlift
