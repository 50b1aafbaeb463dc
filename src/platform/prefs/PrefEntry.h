#pragma once
// One stored preference: its key, which kind of value it holds, and the value.
#include <string>

namespace sl {

enum class PrefKind { Int, String };

struct PrefEntry {
  std::string key;
  PrefKind kind = PrefKind::Int;
  int intValue = 0;          // when kind is Int
  std::string stringValue;   // when kind is String
  bool operator==(const PrefEntry&) const = default;
};

}  // namespace sl
