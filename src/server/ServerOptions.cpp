/*
 * Turns the command line into a ServerOptions, or into an exit code when the program should stop.
 * CLI11 writes the flags straight into the options and checks their ranges; the rules it is not
 * given, on the listen address and the database's scheme, are checked by hand afterwards. The
 * order matters: `verify` must see whether a database was named before the default is filled in.
 */
#include "server/ServerOptions.h"

#include <CLI/CLI.hpp>
#include <cstdlib>

namespace starlift::server {
namespace {

// Called for the main command and again for `verify`, with the same `o`: a flag given on either
// side of the word `verify` lands in the same field.
void AddShared(CLI::App& app, ServerOptions& o) {
  app.add_option("--database", o.database,
                 "sqlite:PATH or postgresql://USER@HOST:PORT/DB (default: sqlite:" + ServerOptions::DefaultDatabase() +
                     ")");
  app.add_option("--verifiers", o.verifiers.count, "Verifier threads, each flying one replay at a time")
      ->check(CLI::Range(0, 256));
  app.add_option("--game", o.game,
                 "The game binary that flies the replays (default: starlift beside this program, "
                 "else /usr/games/starlift, else starlift on PATH)");
  app.add_option("--lease", o.verifiers.leaseSeconds,
                 "Seconds after its verifier's last sign of life that a run is taken by another")
      ->check(CLI::Range(2, 3600));
  app.add_option("--flight-cpu", o.limits.cpuSeconds, "CPU seconds one replay may use")->check(CLI::Range(1, 86400));
  // The range runs from 0 to 64 GiB. ReplayFlight sets no address-space limit at all for 0.
  app.add_option("--flight-memory", o.limits.memoryBytes,
                 "Bytes of address space one replay may use (0: no limit, for a game built with "
                 "AddressSanitizer, which reserves terabytes)")
      ->check(CLI::Range(int64_t{0}, int64_t{64} << 30));
  app.add_option("--flight-seconds", o.limits.wallSeconds, "Wall-clock seconds one replay may take")
      ->check(CLI::Range(1, 86400));
}

}  // namespace

std::string ServerOptions::DefaultDatabase() {
  const char* data = std::getenv("XDG_DATA_HOME");
  const char* home = std::getenv("HOME");
  // An empty variable counts as unset. XDG_DATA_HOME=/srv/data gives
  // /srv/data/starlift-server/boards.sqlite3; with only HOME=/home/me it is
  // /home/me/.local/share/starlift-server/boards.sqlite3; with neither, the path starts at the
  // current folder.
  const std::string base = data && *data ? data : std::string(home && *home ? home : ".") + "/.local/share";
  return base + "/starlift-server/boards.sqlite3";
}

ServerOptions::Parsed ServerOptions::Parse(int argc, const char* const* argv, std::ostream& out, std::ostream& err) {
  Parsed parsed;
  ServerOptions& o = parsed.options;
  CLI::App app{"Starlift board server: takes runs' recordings, flies each again with the game, and ranks the "
               "proven scores on the world and daily boards.",
               "starlift-server"};
  // Parsed into a local string first, because host and port are split and checked only after CLI11
  // is done.
  std::string listen = "127.0.0.1:8080";
  app.add_option("--listen", listen, "HOST:PORT to serve HTTP on (TLS belongs to a proxy in front)");
  app.add_option("--site", o.site, "Serve the browser build's folder at / beside the API");
  app.add_option("--threads", o.threads, "Request threads")->check(CLI::Range(1, 1024));
  app.add_option("--runs-per-minute", o.runsPerMinute, "Runs a player may send per minute (burst: --run-burst)")
      ->check(CLI::NonNegativeNumber);
  app.add_option("--run-burst", o.runBurst, "Runs a player may send at once")->check(CLI::PositiveNumber);
  app.add_option("--requests-per-second", o.requestsPerSecond, "API requests per second from one address")
      ->check(CLI::NonNegativeNumber);
  app.add_option("--request-burst", o.requestBurst, "API requests one address may send at once")
      ->check(CLI::PositiveNumber);
  app.add_option("--players-per-hour", o.playersPerHour, "New players one address may make per hour")
      ->check(CLI::NonNegativeNumber);
  app.add_flag("--behind-proxy", o.behindProxy,
               "Take the client's address from X-Forwarded-For (only behind a proxy that sets it)");
  AddShared(app, o);
  CLI::App* verify = app.add_subcommand("verify", "Run verifier threads only, on a shared PostgreSQL");
  AddShared(*verify, o);
  try {
    app.parse(argc, argv);
  } catch (const CLI::CallForHelp& e) {
    // CallForHelp derives from ParseError, so it has to be caught first; exit prints the help on
    // `out` and returns 0.
    parsed.exitCode = app.exit(e, out, err);
    return parsed;
  } catch (const CLI::ParseError& e) {
    // One line, whatever was wrong.
    err << "starlift-server: " << e.what() << " (see --help)\n";
    parsed.exitCode = 2;
    return parsed;
  }
  o.verifyOnly = verify->parsed();
  // A default SQLite file on this machine would not be the store the API servers use, so `verify`
  // refuses to start without an explicit database.
  if (o.verifyOnly && o.database.empty()) {
    err << "starlift-server: verify needs --database (the store the API servers share)\n";
    parsed.exitCode = 2;
    return parsed;
  }
  // The last colon splits host from port, so "[::1]:8080" gives host "[::1]" and port 8080.
  const size_t colon = listen.rfind(':');
  int port = -1;
  try {
    // stoi throws on text that is no number or is too large; `port` then stays -1 and the range
    // check below refuses it.
    if (colon != std::string::npos) port = std::stoi(listen.substr(colon + 1));
  } catch (...) {
  }
  // ":8080" is refused for its empty host, while port 0 is accepted.
  if (colon == std::string::npos || colon == 0 || port < 0 || port > 65535) {
    err << "starlift-server: --listen wants HOST:PORT, not " << listen << "\n";
    parsed.exitCode = 2;
    return parsed;
  }
  o.host = listen.substr(0, colon);
  o.port = port;
  if (o.database.empty()) o.database = "sqlite:" + DefaultDatabase();
  // Only the scheme is checked here; a wrong path or an unreachable server shows up when the
  // database is opened.
  if (!o.database.starts_with("sqlite:") && !o.database.starts_with("postgresql://") &&
      !o.database.starts_with("postgres://")) {
    err << "starlift-server: --database wants sqlite:PATH or postgresql://..., not " << o.database << "\n";
    parsed.exitCode = 2;
  }
  return parsed;
}

}  // namespace starlift::server
