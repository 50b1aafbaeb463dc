#pragma once
// Starts the engine's modules for a run and stops them afterwards: the data folder and the
// preference store, sound, physics and input.
#include "app/CommandLine.h"

namespace sl::app {

class PlatformSetup {
 public:
  enum class Audio { Device, Silent };
  static void Start(const LaunchOptions& options, Audio audio);
  static void ShutDown();
};

}  // namespace sl::app
