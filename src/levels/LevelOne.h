#pragma once
// Level one (level number 0): planets from the first 8 of the pool, fuel, shield and hyper
// jump. Its own: each of its seven first planets comes with one of each of those pick-ups,
// and it resets the sky to daylight, so every run starts in the light.
#include "levels/LevelGenerator.h"

namespace starlift {

class LevelOne : public LevelGenerator {
 public:
  LevelOne();

 private:
  /// Fuel, shield and hyper jump, low among the first planets.
  void OnFirstPlanet() override;
  /// Puts the daylight exposure back on the sky.
  void StartOwn(GameController& gameController) override;
};

}  // namespace starlift
