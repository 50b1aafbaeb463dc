#pragma once
// A GameObject's tag. It reads and compares like a string; assigning it tells the scene,
// which keeps an index from tag to objects so that finding by tag scans nothing.
#include <string>
#include <string_view>

namespace sl {

class GameObject;

class ObjectTag {
 public:
  explicit ObjectTag(GameObject& owner) : owner_(&owner) {}
  ObjectTag(const ObjectTag&) = delete;
  /// Takes the other tag's value (a copy of a template), not its owner.
  ObjectTag& operator=(const ObjectTag& other) { return *this = other.value_; }
  ObjectTag& operator=(std::string value);
  ObjectTag& operator=(const char* value) { return *this = std::string(value); }

  const std::string& value() const { return value_; }
  operator const std::string&() const { return value_; }
  bool empty() const { return value_.empty(); }
  void clear() { *this = std::string(); }

  friend bool operator==(const ObjectTag& tag, std::string_view text) { return tag.value_ == text; }

 private:
  GameObject* owner_;
  std::string value_;
};

}  // namespace sl
