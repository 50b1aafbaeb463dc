#pragma once
// Level four (level number 3): planets from the first 32 of the pool, fuel, shield, hyper
// jump, booster and freeze (its crystals turned about), asteroid series, and one black
// hole on the corridor's wall. All of it is its table.
#include "levels/LevelGenerator.h"

namespace starlift {

class LevelFour : public LevelGenerator {
 public:
  LevelFour();
};

}  // namespace starlift
