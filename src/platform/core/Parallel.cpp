/*
 * Shares a loop among helper threads and the calling thread, which all draw indices from one
 * atomic counter until it reaches count.
 */
#include "platform/core/Parallel.h"

#include <algorithm>
#include <atomic>
#include <exception>
#include <mutex>
#include <system_error>
#include <thread>
#include <vector>

namespace sl {

void ParallelFor(size_t count, const std::function<void(size_t)>& work, unsigned threads) {
  if (count == 0) return;
  const unsigned cores = std::max(1u, std::thread::hardware_concurrency());
  // The caller works too, hence the minus one: 3 items on 8 cores start 2 helpers. The zero-count
  // return above keeps this from wrapping.
  const size_t helpers = std::min<size_t>(count, threads == 0 ? cores : threads) - 1;
  std::atomic<size_t> next{0};
  std::exception_ptr failure;
  std::mutex failureLock;
  auto run = [&] {
    for (size_t i = next++; i < count; i = next++) {
      try {
        work(i);
      } catch (...) {
        const std::lock_guard<std::mutex> guard(failureLock);
        // Only the first exception is kept, and the remaining indices still run.
        if (!failure) failure = std::current_exception();
      }
    }
  };
  std::vector<std::thread> pool;
  pool.reserve(helpers);
  for (size_t t = 0; t < helpers; ++t) {
    try {
      pool.emplace_back(run);
    } catch (const std::system_error&) {
      break;  // no more threads to be had: the ones running and this one share the rest
    }
  }
  run();
  // Joining first matters because the helpers use this call's locals by reference.
  for (std::thread& t : pool) t.join();
  if (failure) std::rethrow_exception(failure);
}

}  // namespace sl
