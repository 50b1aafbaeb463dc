#pragma once
// What the board server's tests stand on: a throwaway PostgreSQL cluster (a free port on
// 127.0.0.1, a temporary folder, stopped at the end), the server binary started and stopped
// as a process, real recordings flown by the game binary, and a small HTTP client.
#include <sys/types.h>

#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "platform/files/TempFolder.h"

namespace starlift::server::test {

/// A PostgreSQL cluster of its own, made for this test process and removed after it.
class PostgresCluster {
 public:
  /// The process's one cluster, started at the first call.
  static PostgresCluster& Shared();
  /// postgresql://... of a new, empty database on it.
  std::string NewDatabase();
  ~PostgresCluster();

 private:
  PostgresCluster();
  sl::test::TempFolder folder_;
  std::string bin_;
  int port_ = 0;
  int databases_ = 0;
  // A watcher process stops the cluster when this process ends, however it ends.
  int watcherPipe_ = -1;
  pid_t watcher_ = -1;
};

/// "sqlite" or "postgresql": a database URL of that kind, new and empty, in `folder`.
std::string NewDatabaseUrl(const std::string& backend, const sl::test::TempFolder& folder);

/// A free TCP port on 127.0.0.1 at the moment of asking.
int FreePort();

struct Reply {
  int status = 0;
  std::string body;
  std::string retryAfter;
  std::string contentType;
  std::string contentEncoding;
  int transportError = 0;  // httplib's error code when no answer came
  nlohmann::json json() const;
};

/// starlift-server as a process: started with its arguments, its stderr kept in a file.
class ServerProcess {
 public:
  /// Starts it and waits for its "listening" line (or, for `verify`, a moment).
  ServerProcess(const std::vector<std::string>& args, const std::string& logFile,
                const std::vector<std::string>& env = {});
  ~ServerProcess();
  void Signal(int signal);
  /// Waits for it to end; its exit status (-signal when a signal ended it).
  int Wait();
  int port() const { return port_; }
  int pid() const { return pid_; }
  bool running() const { return pid_ > 0; }

  Reply Get(const std::string& path, const std::string& acceptEncoding = "") const;
  Reply Post(const std::string& path, const std::string& body, const std::string& type,
             const std::string& secret = "") const;
  Reply Put(const std::string& path, const std::string& body, const std::string& secret) const;

 private:
  pid_t pid_ = -1;
  int port_ = 0;
};

struct Player {
  std::string id;
  std::string secret;
};

/// The usual calls, asserting nothing.
Player NewPlayer(const ServerProcess& server, const std::string& name);
Reply SendRun(const ServerProcess& server, const Player& player, const std::string& recording);
/// Polls the run until it is no longer queued (or `seconds` pass); its last status reply.
nlohmann::json AwaitRun(const ServerProcess& server, const std::string& run, double seconds = 120);

/// Real recordings: the pilot flies a thirsty rocket (the run ends within seconds; a
/// lower `fuelUse` flies longer) with the game binary; each seed gives another run. Cached
/// for the process.
const std::string& FlownRecording(int seed, int fuelUse = 20);
/// Flies seeds firstSeed .. firstSeed + count - 1 on four threads, for FlownRecording.
void FlyRecordings(int firstSeed, int count, int fuelUse = 20);

/// The arguments that start a server on a free port with `database`, flying with `game`.
std::vector<std::string> ServerArgs(const std::string& database, int verifiers = 2,
                                    const std::string& game = STARLIFT_BINARY);

}  // namespace starlift::server::test
