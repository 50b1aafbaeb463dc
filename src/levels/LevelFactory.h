#pragma once
// Makes the generator of each level. The game scene hands Make to its run controller, which
// asks for the next generator whenever the rocket reaches a new level.
#include <cstdint>
#include <memory>

#include "runsetup/ILevel.h"

namespace starlift {

class LevelFactory {
 public:
  /// The generator of level 0 to 5 (LevelOne to LevelSix); nullptr for any other number.
  static std::shared_ptr<ILevel> Make(uint8_t levelNumber);
};

}  // namespace starlift
