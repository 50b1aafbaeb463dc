#pragma once
// Reading the arguments of one automation request. Each reader throws AutomationError with
// a message naming the argument when it is missing or of the wrong kind.
#include <cstdint>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

namespace sl {

class Component;
class GameObject;

class RequestArgs {
 public:
  using Json = nlohmann::ordered_json;
  explicit RequestArgs(const Json& request) : request_(request) {}

  bool Has(const char* key) const;
  /// A whole number in [lo, hi]; 3.0 counts as whole, 3.5 does not.
  int64_t Int(const char* key, int64_t lo, int64_t hi) const;
  std::optional<int64_t> OptionalInt(const char* key, int64_t lo, int64_t hi) const;
  uint64_t UnsignedInt(const char* key) const;
  double Number(const char* key) const;
  std::optional<double> OptionalNumber(const char* key) const;
  bool Bool(const char* key) const;
  std::string String(const char* key) const;
  std::optional<std::string> OptionalString(const char* key) const;
  const Json& Value(const char* key) const;

  /// The live, not yet removed scene object with the request's "id".
  GameObject& Object(const char* key = "id") const;
  /// The first component on the object whose type name is the request's "component".
  Component& ComponentOf(GameObject& object, const char* key = "component") const;

 private:
  const Json& request_;
};

}  // namespace sl
