#pragma once
// Level six (level number 5), the last: everything of level five at a faster pace and a
// nebula every 15 seconds, from its table. Its own: the day-and-night cycle, with
// flashlight batteries at night (NightCycle).
#include "levels/LevelGenerator.h"

namespace starlift {

class LevelSix : public LevelGenerator {
 public:
  LevelSix();

  /// A new night routine; StartOwn starts it once.
  sl::Routine NightRoutine();
  /// A new battery routine; the night routine starts one every dusk.
  sl::Routine FlashlightRoutine();

  /// True stops the battery routine: false while a night is on.
  bool isFlashlightsGenerate = false;
  /// Seconds of day between one dawn and the next dusk.
  float nightWait = 0.0f;
  /// Seconds of full darkness.
  float nightTime = 0.0f;
  sl::Ref<sl::GameObject> flashlight;

 private:
  /// Takes the battery template and lets the first night fall.
  void StartOwn(GameController& gameController) override;
  void ReflectOwn(sl::FieldVisitor& v) override;
  void SpawnFlashlight();
};

}  // namespace starlift
