#pragma once
// The real game binary as a child process, driven over the automation protocol: requests
// on its stdin, one reply line each on its stdout. It can be sent requests without waiting,
// killed at any moment with SIGKILL, or ended by closing its input.
#include <sys/types.h>

#include <chrono>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

namespace quality {

class GameProcess {
 public:
  /// Starts `binary --automate --data-dir dataDir` plus `extra` flags; stderr (the log) is
  /// collected into log().
  GameProcess(const std::string& binary, const std::string& dataDir,
              const std::vector<std::string>& extra = {});
  ~GameProcess();
  GameProcess(const GameProcess&) = delete;
  GameProcess& operator=(const GameProcess&) = delete;

  /// Queues one request line (without waiting for its reply). False once the game is gone.
  bool Send(const nlohmann::json& request);
  /// The next reply, or nullopt when none came within `timeout` or the game is gone.
  std::optional<nlohmann::json> Reply(std::chrono::milliseconds timeout = std::chrono::seconds(20));
  /// Send then Reply.
  std::optional<nlohmann::json> Request(const nlohmann::json& request);

  /// SIGKILL, no warning; returns once the process is gone.
  void Kill();
  /// SIGKILL from another thread after `delay`, whatever the game is doing then; replies
  /// stop arriving from that moment.
  void KillAfter(std::chrono::microseconds delay);
  /// Closes the game's input and waits for it to end; its exit status (-1 when it did not
  /// end within `timeout` and had to be killed, or died of a signal).
  int Finish(std::chrono::milliseconds timeout = std::chrono::seconds(20));

  /// What the game wrote to stderr so far.
  const std::string& log();

 private:
  void Drain(int fd, std::string& into);

  pid_t pid_ = -1;
  std::thread killer_;
  int in_ = -1, out_ = -1, err_ = -1;
  std::string pending_;  // stdout read but not yet split into replies
  std::string log_;
};

}  // namespace quality
