// Starlift: reads the command line and runs the game, a headless run or the automation
// protocol.
#include <iostream>

#include "app/CommandLine.h"
#include "app/Program.h"

int main(int argc, char** argv) {
  const auto parsed = sl::app::CommandLine::Parse(argc, argv, std::cout, std::cerr);
  if (parsed.exitCode) return *parsed.exitCode;
  return sl::app::Program::Run(parsed.options, std::cin, std::cout);
}
