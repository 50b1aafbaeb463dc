#pragma once
// Asks the CPU to start loading memory that a loop will read a few iterations from now.
// The per-step passes over a thousand asteroids wait on memory far more than they
// compute; asking ahead lets those loads overlap instead of queueing one by one.
#include <cstddef>

namespace sl {

inline constexpr size_t kCacheLine = 64;

/// How many entries ahead the per-object loops ask for their next objects.
inline constexpr size_t kPrefetchAhead = 4;

inline void Prefetch(const void* address) {
#if defined(__GNUC__) || defined(__clang__)
  __builtin_prefetch(address);
#else
  (void)address;
#endif
}

/// The first `lines` cache lines of a record (allocations start on any 16 bytes, so its
/// leading fields may reach into one line more than their size says).
inline void PrefetchFront(const void* record, int lines = 2) {
  if (record == nullptr) return;  // a body without colliders, say
  for (int line = 0; line < lines; ++line)
    Prefetch(static_cast<const char*>(record) + kCacheLine * line);
}

/// How many leading bytes of a record PrefetchFront(record, lines) surely brings in: all
/// of its lines when the record starts on a line, else (starting on any 16 bytes) the
/// first line may hold only its first 16.
constexpr size_t PrefetchedFront(int lines, size_t recordAlignment) {
  const size_t all = kCacheLine * static_cast<size_t>(lines);
  return recordAlignment >= kCacheLine ? all : all - (kCacheLine - 16);
}

}  // namespace sl
