#pragma once
// Level three (level number 2): planets from the first 24 of the pool, fuel, shield,
// hyper jump and booster, asteroid series, and one black hole far beside the corridor.
// All of it is its table.
#include "levels/LevelGenerator.h"

namespace starlift {

class LevelThree : public LevelGenerator {
 public:
  LevelThree();
};

}  // namespace starlift
