/*
 * Refills lazily: a bucket keeps its level and the time of that level, and Take adds what has
 * flowed in since then before it spends. One mutex covers the table and the sweep time.
 */
#include "server/TokenBuckets.h"

#include <algorithm>
#include <cmath>

namespace starlift::server {

// With a burst below 1 no bucket could ever hold the whole token a request costs.
TokenBuckets::TokenBuckets(double perSecond, double burst) : perSecond_(perSecond), burst_(std::max(1.0, burst)) {}

std::optional<int64_t> TokenBuckets::Take(const std::string& key, double now) {
  std::lock_guard lock(mutex_);
  // Now and then drop the buckets that have filled up again: they are as good as new.
  if (now - lastSweep_ > 60 || (buckets_.size() > 100000 && now - lastSweep_ > 1)) {
    lastSweep_ = now;
    std::erase_if(buckets_, [&](const auto& entry) {
      return entry.second.tokens + (now - entry.second.at) * perSecond_ >= burst_;
    });
  }
  auto [it, fresh] = buckets_.try_emplace(key, Bucket{burst_, now});
  Bucket& bucket = it->second;
  bucket.tokens = std::min(burst_, bucket.tokens + std::max(0.0, now - bucket.at) * perSecond_);
  bucket.at = now;
  if (bucket.tokens >= 1.0) {
    bucket.tokens -= 1.0;
    return std::nullopt;
  }
  if (perSecond_ <= 0) return int64_t{3600};
  // With 0.25 tokens left at 0.5 per second, 0.75 / 0.5 = 1.5 rounds up to 2 seconds.
  return std::max<int64_t>(1, static_cast<int64_t>(std::ceil((1.0 - bucket.tokens) / perSecond_)));
}

}  // namespace starlift::server
