#pragma once
// The log: info lines go to stderr; warning and error lines are also kept for the
// automation protocol's "state" reply.
#include <string>
#include <vector>

namespace sl {

class Log {
 public:
  static void Info(const std::string& line);
  static void Warning(const std::string& line);
  static void Error(const std::string& line);
  /// Warning and error lines written since the last call, oldest first.
  static std::vector<std::string> TakeRecent();
  /// Silences stderr output (tests); lines are still recorded.
  static void SetQuiet(bool quiet);
};

}  // namespace sl
