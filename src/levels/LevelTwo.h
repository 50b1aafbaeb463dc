#pragma once
// Level two (level number 1): planets from the first 16 of the pool, fuel, shield, hyper
// jump, and series of asteroid waves from 3000 above the rocket. All of it is its table.
#include "levels/LevelGenerator.h"

namespace starlift {

class LevelTwo : public LevelGenerator {
 public:
  LevelTwo();
};

}  // namespace starlift
