#pragma once
// Handler type of the rocket's level-change event: the level just reached, 0 to 5.
#include <cstdint>
#include <functional>

namespace starlift {

using ChangeLevel = std::function<void(uint8_t currentLevel)>;

}  // namespace starlift
