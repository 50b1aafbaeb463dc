#pragma once
// Keeps the boards going while a menu or the game-over screen is up: one Pump a frame.
// Runs never carry one, so a run's frames never wait for the store's writes of the queue.
#include "boards/Boards.h"
#include "platform/core/Component.h"

namespace starlift {

class BoardsTicker : public sl::Component {
  SL_COMPONENT(BoardsTicker)
 public:
  void Update() override { Boards::Pump(); }
};

}  // namespace starlift
