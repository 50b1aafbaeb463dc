/*
 * Maps a zero-based level number to a new generator on each call, so 4 gives LevelFive. The
 * generators must be owned by a shared_ptr, because LevelGenerator hands shared_from_this to its
 * routines; a -1 converted to uint8_t arrives as 255 and yields nullptr.
 */
#include "levels/LevelFactory.h"

#include "levels/LevelFive.h"
#include "levels/LevelFour.h"
#include "levels/LevelOne.h"
#include "levels/LevelSix.h"
#include "levels/LevelThree.h"
#include "levels/LevelTwo.h"

namespace starlift {

std::shared_ptr<ILevel> LevelFactory::Make(uint8_t levelNumber) {
  switch (levelNumber) {
    case 0: return std::make_shared<LevelOne>();
    case 1: return std::make_shared<LevelTwo>();
    case 2: return std::make_shared<LevelThree>();
    case 3: return std::make_shared<LevelFour>();
    case 4: return std::make_shared<LevelFive>();
    case 5: return std::make_shared<LevelSix>();
    default: return nullptr;
  }
}

}  // namespace starlift
