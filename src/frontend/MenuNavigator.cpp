#include "frontend/MenuNavigator.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "frontend/Store.h"
#include "platform/core/GameObject.h"
#include "platform/core/Operations.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/input/UiAutomation.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/UiEventSystem.h"

namespace starlift {

namespace {

// Where a tap would land on the widget, and whether that tap would reach `handler`.
bool Reachable(const sl::Button& button) {
  const sl::GameObject& go = button.gameObject();
  if (!button.isActiveAndEnabled() || !button.interactable || go.destroyed()) return false;
  const sl::Vector2 centre = sl::RectTransform::FrameOf(&go).CanvasRect().center();
  sl::GameObject* hit = sl::UiEventSystem::Raycast(go.scene(), centre);
  return sl::UiEventSystem::FindPressHandler(hit) == &button;
}

sl::UiRect Rect(const sl::Button& button) { return sl::RectTransform::FrameOf(&button.gameObject()).CanvasRect(); }

sl::Vector2 Centre(const sl::Button& button) { return Rect(button).center(); }

}  // namespace

void MenuNavigator::Reflect(sl::FieldVisitor& v) {
  SL_FIELD(defaultButton);
  sl::VisitList(v, "backButtons", backButtons);
  SL_FIELD(carousel);
  SL_FIELD(focus);
}

void MenuNavigator::RegisterOperations() {
  using Op = sl::Operations;
  Op::Register<MenuNavigator>("Submit", &MenuNavigator::Submit);
  Op::Register<MenuNavigator>("Back", &MenuNavigator::Back);
  Op::Register<MenuNavigator>("MoveLeft", &MenuNavigator::MoveLeft);
  Op::Register<MenuNavigator>("MoveRight", &MenuNavigator::MoveRight);
  Op::Register<MenuNavigator>("MoveUp", &MenuNavigator::MoveUp);
  Op::Register<MenuNavigator>("MoveDown", &MenuNavigator::MoveDown);
}

std::vector<sl::Button*> MenuNavigator::Reachable() const {
  std::vector<sl::Button*> out;
  for (sl::Button* button : gameObject().GetComponentsInChildren<sl::Button>())
    if (starlift::Reachable(*button)) out.push_back(button);
  return out;
}

sl::Button* MenuNavigator::focused() const { return focus.Get(); }

void MenuNavigator::OnEnable() { enabledFrame_ = sl::Time::frameCount; }

void MenuNavigator::Update() {
  // A highlight left behind by a panel that opened over it goes.
  if (sl::Button* current = focus.Get(); current != nullptr && !starlift::Reachable(*current)) SetFocus(nullptr);

  // One step per push of the stick or key: the axis must come back before it steps again.
  const sl::Vector2 axes = sl::Input::axes();
  if (sl::Time::frameCount == enabledFrame_) {
    // The key that opened this panel (Escape pausing the run, say) already did its work:
    // taken here too, it would press the panel's back button in the same frame.
    lastAxes_ = axes;
    return;
  }
  for (int axis = 0; axis < 2; ++axis) {
    const bool pushed = std::abs(axes[axis]) >= kStepThreshold;
    const bool wasPushed = std::abs(lastAxes_[axis]) >= kStepThreshold;
    if (pushed && (!wasPushed || std::signbit(axes[axis]) != std::signbit(lastAxes_[axis]))) {
      sl::Vector2 direction(0.0f);
      direction[axis] = axes[axis] > 0.0f ? 1.0f : -1.0f;
      Move(direction);
    }
  }
  lastAxes_ = axes;
  if (sl::Input::submitRequested()) Submit();
  if (sl::Input::backRequested()) Back();
}

bool MenuNavigator::CarouselShown() const {
  const Store* store = carousel.Get();
  const sl::ScrollRect* view = store != nullptr ? store->scrollRect.Get() : nullptr;
  if (view == nullptr || !view->isActiveAndEnabled()) return false;
  // Not while a panel (the tuning shop) covers it.
  const sl::GameObject& go = view->gameObject();
  const sl::Vector2 centre = sl::RectTransform::FrameOf(&go).CanvasRect().center();
  return sl::UiEventSystem::FindDragHandler(sl::UiEventSystem::Raycast(go.scene(), centre)) == view;
}

void MenuNavigator::Move(sl::Vector2 direction) {
  if (direction.x != 0.0f && CarouselShown()) {
    carousel->Step(direction.x > 0.0f ? 1 : -1);
    return;
  }
  const std::vector<sl::Button*> buttons = Reachable();
  if (buttons.empty()) return;
  sl::Button* current = focus.Get();
  if (current == nullptr) {
    sl::Button* preferred = defaultButton.Get();
    const bool usable = preferred && std::find(buttons.begin(), buttons.end(), preferred) != buttons.end();
    SetFocus(usable ? preferred : buttons.front());
    return;
  }
  // Canvas y grows downward; "up" on the stick is toward smaller y.
  const sl::Vector2 want(direction.x, -direction.y);
  const sl::Vector2 from = Centre(*current);
  const sl::UiRect fromRect = Rect(*current);
  const int across = want.x != 0.0f ? 1 : 0;  // the axis across the move
  sl::Button* best = nullptr;
  bool bestInLine = false;
  float bestScore = std::numeric_limits<float>::max();
  for (sl::Button* candidate : buttons) {
    if (candidate == current) continue;
    const sl::Vector2 offset = Centre(*candidate) - from;
    const float along = offset.x * want.x + offset.y * want.y;
    if (along <= 1.0f) continue;
    const float aside = std::abs(offset.x * want.y - offset.y * want.x);
    // A button that lies in line (the two overlap across the move) beats any that does not:
    // down from a wide button reaches the row of two under it before the one below them.
    const sl::UiRect r = Rect(*candidate);
    const bool inLine = r.min[across] < fromRect.max[across] && fromRect.min[across] < r.max[across];
    const float score = inLine ? along + 0.01f * aside : along + 2.0f * aside;  // else: straight ahead
    if ((inLine && !bestInLine) || (inLine == bestInLine && score < bestScore)) {
      bestScore = score;
      bestInLine = inLine;
      best = candidate;
    }
  }
  if (best != nullptr) SetFocus(best);
}

void MenuNavigator::Submit() {
  sl::Button* current = focus.Get();
  if (current == nullptr || !starlift::Reachable(*current)) {
    SetFocus(nullptr);
    Move(sl::Vector2(0.0f, -1.0f));
    return;
  }
  sl::UiAutomation::Click(current->gameObject());
}

void MenuNavigator::Back() {
  for (const auto& ref : backButtons)
    if (sl::Button* button = ref.Get(); button != nullptr && starlift::Reachable(*button)) {
      sl::UiAutomation::Click(button->gameObject());
      return;
    }
}

void MenuNavigator::SetFocus(sl::Button* button) {
  sl::Button* current = focus.Get();
  if (current == button) return;
  if (current != nullptr) current->transform().localScale = focusScale_;
  focus = sl::Ref<sl::Button>(button);
  if (button != nullptr) {
    focusScale_ = button->transform().localScale;
    button->transform().localScale = focusScale_ * kFocusScale;
  }
}

}  // namespace starlift
