#pragma once
// Which game binary flies the replays: the one named, else `starlift` beside the server's
// own executable (a build tree), else the packaged /usr/games/starlift, else `starlift` on
// PATH.
#include <string>

namespace starlift::server {

class GameBinary {
 public:
  /// "" when none is found.
  static std::string Find(const std::string& named);
};

}  // namespace starlift::server
