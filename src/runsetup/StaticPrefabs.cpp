/*
 * Settles the advertising game identifier, then fills the shared template fields and builds the
 * rocket catalogue from them. Initialize() may run again: it overwrites every template and starts
 * the catalogue afresh, but keeps an identifier already chosen. The catalogue stores copies of the
 * rocket references, so each field must be loaded before it is added.
 */
#include "runsetup/StaticPrefabs.h"

#include <cstdlib>

#include "platform/core/Resources.h"

namespace starlift {

namespace {

sl::Ref<sl::GameObject> LoadTemplate(const std::string& path) {
  return sl::Ref<sl::GameObject>(sl::Resources::Load(path));
}

std::string PlanetPath(int number) { return "Prefabs/planet" + std::to_string(number); }

}  // namespace

void StaticPrefabs::ApplySettings(const std::optional<std::string>& gameIdSetting) {
  // Set on every path, so that a later Initialize() does not replace a command-line identifier
  // with the environment's.
  settingsApplied_ = true;
  if (gameIdSetting && !gameIdSetting->empty()) {
    gameID = *gameIdSetting;
    return;
  }
  const char* fromEnvironment = std::getenv(kGameIdVariable);
  // The null test must come first: getenv returns null for an unset variable, and the second test
  // reads the first character.
  gameID = (fromEnvironment != nullptr && *fromEnvironment != '\0') ? fromEnvironment
                                                                      : kDefaultGameId;
}

bool StaticPrefabs::Initialize() {
  if (!settingsApplied_) ApplySettings();

  // There is no planet37: its slot repeats planet38.
  for (int k = 1; k <= 36; ++k) planets[k - 1] = LoadTemplate(PlanetPath(k));
  // The one slot off the k - 1 rule: index 37 holds planet38 as the rule says, and index 38 holds
  // planet39.
  planets[36] = LoadTemplate(PlanetPath(38));
  planets[37] = LoadTemplate(PlanetPath(38));
  planets[38] = LoadTemplate(PlanetPath(39));
  planets[39] = LoadTemplate(PlanetPath(40));

  blackHole = LoadTemplate("Prefabs/BlackHole");
  shield = LoadTemplate("Prefabs/Shield");
  hyperJump = LoadTemplate("Prefabs/HyperJump");
  booster = LoadTemplate("Prefabs/Booster");
  fuel = LoadTemplate("Prefabs/Fuel");
  asteroid = LoadTemplate("Prefabs/asteroid");
  freeze = LoadTemplate("Prefabs/Freeze");
  nebula = LoadTemplate("Prefabs/Nebula");
  flashlight = LoadTemplate("Prefabs/Flashlight");

  baseRocket = LoadTemplate("Prefabs/Base");
  usaRocket = LoadTemplate("Prefabs/USA(watch video)");
  ussrRocket = LoadTemplate("Prefabs/USSR");
  voyagerRocket = LoadTemplate("Prefabs/Voyager");
  destroyerRocket = LoadTemplate("Prefabs/Destroyer");
  fighterRocket = LoadTemplate("Prefabs/Fighter");
  ufoRocket = LoadTemplate("Prefabs/UFO");
  starBusRocket = LoadTemplate("Prefabs/StarBus");
  prometheusRocket = LoadTemplate("Prefabs/Prometheus");
  enterpriseRocket = LoadTemplate("Prefabs/Enterprise");

  // In catalogue order (kRocketNames).
  rocketDictionary = RocketDictionary();
  // Starting from an empty catalogue matters, because Add() leaves a known name at its old place.
  // The names are repeated by hand, so a new model must be entered both here and in kRocketNames.
  rocketDictionary.Add("Base", baseRocket);
  rocketDictionary.Add("USA(watch video)", usaRocket);
  rocketDictionary.Add("USSR", ussrRocket);
  rocketDictionary.Add("Voyager", voyagerRocket);
  rocketDictionary.Add("Destroyer", destroyerRocket);
  rocketDictionary.Add("Fighter", fighterRocket);
  rocketDictionary.Add("UFO", ufoRocket);
  rocketDictionary.Add("StarBus", starBusRocket);
  rocketDictionary.Add("Prometheus", prometheusRocket);
  rocketDictionary.Add("Enterprise", enterpriseRocket);
  return true;
}

}  // namespace starlift
