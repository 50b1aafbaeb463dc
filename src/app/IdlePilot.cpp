/*
 * Builds the closing line from the engine's static clock and scene state, keeping none of its own.
 */
#include "app/IdlePilot.h"

#include <cstdio>
#include <ostream>

#include "platform/core/SceneManager.h"
#include "platform/core/Time.h"

namespace sl::app {

void IdlePilot::Summary(std::ostream& out) const {
  char gameTime[32];
  // Formatted separately so that the caller's stream keeps its own precision settings.
  std::snprintf(gameTime, sizeof gameTime, "%.2f", Time::time);
  out << "summary: frames " << Time::frameCount << ", game time " << gameTime
      << " s, physics steps " << Time::fixedStepCount << ", scene "
      << SceneManager::activeBuildIndex() << " (nobody flying)\n";
}

}  // namespace sl::app
