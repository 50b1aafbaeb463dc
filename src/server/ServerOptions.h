#pragma once
// The board server's command line:
//   starlift-server [--listen 127.0.0.1:8080] [--database URL] [--site DIR] [--verifiers N] ...
//   starlift-server verify --database URL [--verifiers N] ...   (verifiers only)
#include <cstdint>
#include <optional>
#include <ostream>
#include <string>

#include "server/ReplayFlight.h"
#include "server/Verifiers.h"

namespace starlift::server {

struct ServerOptions {
  bool verifyOnly = false;
  std::string host = "127.0.0.1";
  int port = 8080;
  std::string database;  // sqlite:PATH or postgresql://...
  std::string site;      // the browser build's folder, served at /
  std::string game;      // the game binary that flies the replays
  int threads = 16;      // request threads
  VerifierSettings verifiers;
  FlightLimits limits;
  double runsPerMinute = 6;          // per player
  double runBurst = 20;
  double requestsPerSecond = 50;     // per address
  double requestBurst = 200;
  double playersPerHour = 20;        // new players per address
  bool behindProxy = false;          // the address is the proxy's X-Forwarded-For

  struct Parsed;
  /// Parses the command line; `exitCode` set means stop with it (help printed: 0; a bad
  /// flag: its one line on `err`, 2).
  static Parsed Parse(int argc, const char* const* argv, std::ostream& out, std::ostream& err);
  /// $XDG_DATA_HOME/starlift-server/boards.sqlite3 (or ~/.local/share/...).
  static std::string DefaultDatabase();
};

struct ServerOptions::Parsed {
  ServerOptions options;
  std::optional<int> exitCode;
};

}  // namespace starlift::server
