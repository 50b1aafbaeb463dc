// The physics layer's step of the 1,300-sphere scene, timed the same way wherever it runs:
// the desktop build and the browser build (scripts/web-bench runs both in one go and states
// their ratio). Prints one line, "physics layer step: <microseconds> us".
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>

#include "SphereBox.h"
#include "platform/core/Log.h"

int main() {
  sl::Log::SetQuiet(true);
  using Clock = std::chrono::steady_clock;
  sphere_box::EngineWorld world(sphere_box::MakeSetup());
  for (int i = 0; i < 10; ++i) world.Step();  // builds the Bullet objects, warms the caches
  // Short rounds; the median round shrugs off the odd interruption of a busy machine.
  const int rounds = 61, steps = 5;
  std::vector<double> perStep;
  for (int r = 0; r < rounds; ++r) {
    const auto start = Clock::now();
    for (int i = 0; i < steps; ++i) world.Step();
    perStep.push_back(std::chrono::duration<double>(Clock::now() - start).count() / steps);
  }
  std::nth_element(perStep.begin(), perStep.begin() + rounds / 2, perStep.end());
  std::printf("physics layer step: %.1f us\n", perStep[rounds / 2] * 1e6);
  return 0;
}
