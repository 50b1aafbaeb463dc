#pragma once
// Work that only computes (painting planets, synthesising sounds) spread over the machine's
// cores, waited for before the call returns: start-up gets shorter while the engine stays
// single-threaded. The work must not touch the scene, GL or any shared state; logging is
// safe.
#include <cstddef>
#include <functional>

namespace sl {

/// Calls work(i) once for every i in [0, count) on up to `threads` threads (0: one per
/// core) and returns when all calls are done. A call that throws has the first exception
/// rethrown here, after the others finished.
void ParallelFor(size_t count, const std::function<void(size_t)>& work, unsigned threads = 0);

}  // namespace sl
