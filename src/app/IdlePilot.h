#pragma once
// The pilot of a run with nobody at the controls: it presses nothing and sums up how far
// the run got (frames, game time, physics steps, the scene it ended in).
#include "app/Autopilot.h"

namespace sl::app {

class IdlePilot : public Autopilot {
 public:
  void Summary(std::ostream& out) const override;
};

}  // namespace sl::app
