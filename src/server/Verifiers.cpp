/*
 * Runs a pool of threads that loop in Work, where FlyOne claims a run, flies it and either
 * finishes it or gives it back. FlyOne's result steers the loop: true looks for the next run at
 * once, false or an exception waits first. stopping_ is not reset, so threads started after Stop
 * would end at once.
 */
#include "server/Verifiers.h"

#include <chrono>

#include "platform/core/Log.h"
#include "server/Clock.h"

namespace starlift::server {

Verifiers::Verifiers(BoardStore& store, ReplayFlight flight, VerifierSettings settings)
    : store_(store), flight_(std::move(flight)), settings_(settings) {}

Verifiers::~Verifiers() { Stop(); }

void Verifiers::Start() {
  for (size_t i = 0; i < settings_.count; ++i) threads_.emplace_back([this] { Work(); });
}

void Verifiers::Stop() {
  stopping_ = true;
  {
    // Counted under the mutex after stopping_ is set, so a thread that has just tested its wait
    // condition cannot fall asleep past the notification.
    std::lock_guard lock(mutex_);
    ++wakes_;
  }
  wake_.notify_all();
  for (auto& thread : threads_) thread.join();
  // Emptied so that the destructor's Stop, after an explicit one, joins nothing twice.
  threads_.clear();
}

void Verifiers::Wake() {
  {
    std::lock_guard lock(mutex_);
    ++wakes_;
  }
  wake_.notify_one();
}

void Verifiers::Work() {
  while (!stopping_) {
    bool flew = false;
    try {
      flew = FlyOne();
    } catch (const std::exception& e) {
      sl::Log::Error(std::string("verifier: ") + e.what());
    }
    if (flew) continue;
    // Nothing to fly (or the store failed): wait for a new run, or look again in a second
    // (runs queued by other servers on the same database wake nobody here).
    std::unique_lock lock(mutex_);
    const uint64_t seen = wakes_;
    wake_.wait_for(lock, std::chrono::seconds(1), [&] { return stopping_ || wakes_ != seen; });
  }
}

bool Verifiers::FlyOne() {
  std::optional<Job> job = store_.ClaimJob(Clock::Now(), settings_.leaseSeconds, settings_.maxAttempts);
  if (!job) return false;
  int64_t renewed = Clock::Now();
  bool lost = false;
  Verdict verdict;
  try {
    verdict = flight_.Fly(job->recording, [&] {
      if (stopping_) return false;
      const int64_t now = Clock::Now();
      // With a lease of 30 seconds a renewal is due after 10, while 20 are still left.
      if (now - renewed >= settings_.leaseSeconds / 3) {
        renewed = now;
        if (!store_.RenewLease(*job, now + settings_.leaseSeconds)) {
          lost = true;
          return false;
        }
      }
      return true;
    });
  } catch (...) {
    store_.ReleaseJob(*job);
    throw;
  }
  // Stopping drops the verdict, even a complete one, and requeues the run. After a lost lease the
  // run is no longer this thread's to release.
  if (stopping_ && !lost) {
    store_.ReleaseJob(*job);
    return false;
  }
  if (lost || !store_.FinishJob(*job, verdict, Clock::Now())) {
    sl::Log::Warning("verifier: run " + job->run + " was taken by another verifier; its verdict here is dropped");
    return true;
  }
  if (verdict.verified)
    sl::Log::Info("verifier: run " + job->run + " verified, score " + std::to_string(verdict.score) + ", levels " +
                  std::to_string(verdict.levels));
  else
    sl::Log::Info("verifier: run " + job->run + " rejected: " + verdict.reason);
  return true;
}

}  // namespace starlift::server
