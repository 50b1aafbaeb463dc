#pragma once
// Rate limits: one token bucket per key (a player, an address). A request takes a token;
// an empty bucket answers how long until the next one. Full buckets are forgotten, so
// the table holds only keys that were busy lately.
#include <cstdint>
#include <mutex>
#include <optional>
#include <string>
#include <unordered_map>

namespace starlift::server {

class TokenBuckets {
 public:
  /// `perSecond` tokens flow in, up to `burst`.
  TokenBuckets(double perSecond, double burst);
  /// nullopt: allowed; else whole seconds to wait (at least 1).
  std::optional<int64_t> Take(const std::string& key, double nowSeconds);

 private:
  struct Bucket {
    double tokens;
    double at;
  };
  double perSecond_;
  double burst_;
  std::mutex mutex_;
  std::unordered_map<std::string, Bucket> buckets_;
  double lastSweep_ = 0;
};

}  // namespace starlift::server
