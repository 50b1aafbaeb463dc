/*
 * Keeps one process-wide factory and falls back to the idle pilot when none is installed or the
 * installed one returns null.
 */
#include "app/Autopilot.h"

#include "app/IdlePilot.h"

namespace sl::app {

namespace {
// The function-local static is built on first use, so an Install that runs during static
// initialization still finds it ready.
Autopilot::Factory& InstalledFactory() {
  static Autopilot::Factory factory;
  return factory;
}
}  // namespace

void Autopilot::Install(Factory factory) { InstalledFactory() = std::move(factory); }

std::unique_ptr<Autopilot> Autopilot::Create() {
  if (InstalledFactory())
    if (auto pilot = InstalledFactory()()) return pilot;
  return std::make_unique<IdlePilot>();
}

}  // namespace sl::app
