#pragma once
// Level five (level number 4): planets from the whole pool, every pick-up but the
// flashlight, asteroid series, a black hole every 25 seconds and one nebula. All of it is
// its table.
#include "levels/LevelGenerator.h"

namespace starlift {

class LevelFive : public LevelGenerator {
 public:
  LevelFive();
};

}  // namespace starlift
