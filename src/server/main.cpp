// starlift-server: the board server (docs/server.md).
#include <signal.h>

#include <filesystem>
#include <iostream>
#include <thread>

#include "platform/core/Log.h"
#include "server/BoardApi.h"
#include "server/BoardStore.h"
#include "server/GameBinary.h"
#include "server/ServerOptions.h"
#include "server/Verifiers.h"

using namespace starlift::server;

namespace {

// SIGINT and SIGTERM are taken by one thread that stops everything in order; every other
// thread (and so every flight's child, until it resets its mask) has them blocked.
sigset_t StopSignals() {
  sigset_t set;
  sigemptyset(&set);
  sigaddset(&set, SIGINT);
  sigaddset(&set, SIGTERM);
  return set;
}

int WaitForStop() {
  sigset_t set = StopSignals();
  int signal = 0;
  sigwait(&set, &signal);
  return signal;
}

}  // namespace

int main(int argc, char** argv) {
  const ServerOptions::Parsed parsed = ServerOptions::Parse(argc, argv, std::cout, std::cerr);
  if (parsed.exitCode) return *parsed.exitCode;
  const ServerOptions& options = parsed.options;

  sigset_t stop = StopSignals();
  pthread_sigmask(SIG_BLOCK, &stop, nullptr);
  ::signal(SIGPIPE, SIG_IGN);

  const std::string game = GameBinary::Find(options.game);
  if (game.empty() && options.verifiers.count > 0) {
    std::cerr << "starlift-server: no game binary to fly replays with"
              << (options.game.empty() ? " (give --game PATH)" : ": " + options.game + " cannot be run") << "\n";
    return 1;
  }
  try {
    if (options.database.starts_with("sqlite:")) {
      const std::filesystem::path file = options.database.substr(7);
      if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path());
    }
    BoardStore store(options.database, static_cast<size_t>(options.threads) + options.verifiers.count + 2);
    Verifiers verifiers(store, ReplayFlight(game, options.limits), options.verifiers);
    if (options.verifyOnly) {
      sl::Log::Info("starlift-server: " + std::to_string(options.verifiers.count) + " verifiers with " + game);
      verifiers.Start();
      WaitForStop();
      verifiers.Stop();
      return 0;
    }
    BoardApi api(store, options.verifiers.count > 0 ? &verifiers : nullptr, options);
    if (!api.Bind(options.host, options.port)) return 1;
    // The one line a script waits for before it talks to the server.
    std::cout << "starlift-server: listening on http://" << options.host << ":" << api.port() << "/" << std::endl;
    verifiers.Start();
    std::thread stopper([&] {
      WaitForStop();
      api.Stop();
    });
    api.Serve();
    ::kill(::getpid(), SIGTERM);  // Serve ended by itself: release the stopper
    stopper.join();
    verifiers.Stop();
  } catch (const std::exception& e) {
    std::cerr << "starlift-server: " << e.what() << "\n";
    return 1;
  }
  return 0;
}
