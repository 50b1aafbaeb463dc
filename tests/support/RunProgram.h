#pragma once
// Runs a program binary the way a player's shell would, with no display (so a window
// cannot open by accident) and stderr thrown away, and keeps its exit status and stdout.
#include <sys/wait.h>

#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

namespace sl::test {

struct ProgramOutcome {
  int status = -1;                 // -1: it could not start, or a signal ended it
  std::vector<std::string> lines;  // stdout
};

/// `arguments` are shell words as they stand (quote paths yourself); redirections welcome.
inline ProgramOutcome RunProgram(const std::string& binary, const std::string& arguments) {
  const std::string command = "env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER '" + binary +
                              "' " + arguments + " 2>/dev/null";
  ProgramOutcome outcome;
  FILE* pipe = ::popen(command.c_str(), "r");
  if (pipe == nullptr) return outcome;
  std::string out;
  char buffer[4096];
  for (size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) out.append(buffer, n);
  const int raw = ::pclose(pipe);
  outcome.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  std::istringstream stream(out);
  for (std::string line; std::getline(stream, line);) outcome.lines.push_back(line);
  return outcome;
}

}  // namespace sl::test
