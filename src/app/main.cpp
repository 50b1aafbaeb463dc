// Starlift: reads the command line and runs the game, a headless run or the automation
// protocol.
#include <iostream>
#include <memory>

#include "app/Autopilot.h"
#include "app/CommandLine.h"
#include "app/CorridorPilot.h"
#include "app/PageArguments.h"
#include "app/Program.h"

int main(int argc, char** argv) {
#ifdef __EMSCRIPTEN__
  // In the browser the page's own arguments only: the desktop's parser stays out of the wasm.
  const auto parsed = sl::app::PageArguments::Parse(argc, argv, std::cerr);
#else
  const auto parsed = sl::app::CommandLine::Parse(argc, argv, std::cout, std::cerr);
#endif
  if (parsed.exitCode) return *parsed.exitCode;
  sl::app::Autopilot::Install([] { return std::make_unique<sl::app::CorridorPilot>(); });
  return sl::app::Program::Run(parsed.options, std::cin, std::cout);
}
