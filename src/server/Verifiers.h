#pragma once
// The verifier threads: each leases the oldest queued run from the store, flies it, renews
// its lease while the flight lasts, and writes the verdict. Any number of them, in any
// number of processes on one database, share the queue.
#include <atomic>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <vector>

#include "server/BoardStore.h"
#include "server/ReplayFlight.h"

namespace starlift::server {

struct VerifierSettings {
  size_t count = 1;
  /// A run whose verifier stops renewing is taken again this long after the last renewal.
  int64_t leaseSeconds = 30;
  /// A run whose flights were cut off this often (its verifiers died) is rejected.
  int64_t maxAttempts = 3;
};

class Verifiers {
 public:
  Verifiers(BoardStore& store, ReplayFlight flight, VerifierSettings settings);
  ~Verifiers();
  void Start();
  /// Stops every thread; a flight in progress is handed back to the queue.
  void Stop();
  /// A run was queued: a waiting thread looks now instead of at its next poll.
  void Wake();

 private:
  void Work();
  bool FlyOne();

  BoardStore& store_;
  ReplayFlight flight_;
  VerifierSettings settings_;
  std::atomic<bool> stopping_{false};
  std::mutex mutex_;
  std::condition_variable wake_;
  uint64_t wakes_ = 0;
  std::vector<std::thread> threads_;
};

}  // namespace starlift::server
