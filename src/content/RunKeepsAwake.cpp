#include "content/RunKeepsAwake.h"

#include "frontend/PausePanelSwitch.h"
#include "platform/core/ScreenAwake.h"
#include "platform/core/Scene.h"

namespace starlift {

void RunKeepsAwake::Reflect(sl::FieldVisitor& /*v*/) {}

void RunKeepsAwake::Update() {
  // The pause switch knows both: its panel up, or the rocket's run over.
  const auto* pause = scene().FindObjectOfType<PausePanelSwitch>();
  const bool going = pause == nullptr || (!pause->paused() && !pause->RunOver());
  if (going == held_) return;
  held_ = going;
  sl::ScreenAwake::Hold(going);
}

void RunKeepsAwake::OnDestroy() {
  if (held_) sl::ScreenAwake::Hold(false);
  held_ = false;
}

}  // namespace starlift
