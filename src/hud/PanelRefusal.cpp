/*
 * Dims a panel's images on Refuse and lets Update, called each frame, put their alpha back when
 * the time runs out.
 */
#include "hud/PanelRefusal.h"

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/ui/Image.h"
#include "profile/VibrationSetting.h"

namespace starlift {

void PanelRefusal::Refuse(sl::GameObject& panel) {
  VibrationSetting::Pulse(VibrationSetting::kRefused);
  // A second tap while dimmed must not record the tints again: alpha 255 is 114 by then, and
  // Restore would bring back only that.
  if (!dimmed()) {
    tinted.clear();
    for (sl::Image* image : panel.GetComponentsInChildren<sl::Image>()) {
      tinted.push_back({sl::Ref<sl::Image>(image), image->color});
      image->color.a = static_cast<uint8_t>(static_cast<float>(image->color.a) * kDim);
    }
  }
  left = kSeconds;
}

void PanelRefusal::Update() {
  if (!dimmed()) return;
  // Unscaled time, so the dim also ends while the game's time scale is zero.
  left -= sl::Time::unscaledDeltaTime;
  if (left <= 0.0f) Restore();
}

void PanelRefusal::Restore() {
  left = 0.0f;
  for (const Tinted& t : tinted)
    if (sl::Image* image = t.image.Get()) image->color.a = t.color.a;
  tinted.clear();
}

}  // namespace starlift
