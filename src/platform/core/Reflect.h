#pragma once
// One list of a component's fields, in declaration order, serves copying of references in
// templates, the automation protocol (get / set) and inspection.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/Math.h"
#include "platform/core/Object.h"

namespace sl {

class Asset;

/// Visits fields by name. Every overload defaults to doing nothing, so a visitor only
/// overrides the kinds it cares about.
class FieldVisitor {
 public:
  virtual ~FieldVisitor() = default;
  virtual void Visit(const char* /*name*/, bool& /*v*/) {}
  virtual void Visit(const char* /*name*/, int& /*v*/) {}
  virtual void Visit(const char* /*name*/, uint8_t& /*v*/) {}
  virtual void Visit(const char* /*name*/, int64_t& /*v*/) {}
  virtual void Visit(const char* /*name*/, float& /*v*/) {}
  virtual void Visit(const char* /*name*/, double& /*v*/) {}
  virtual void Visit(const char* /*name*/, std::string& /*v*/) {}
  virtual void Visit(const char* /*name*/, Vector2& /*v*/) {}
  virtual void Visit(const char* /*name*/, Vector3& /*v*/) {}
  virtual void Visit(const char* /*name*/, Quaternion& /*v*/) {}
  virtual void Visit(const char* /*name*/, Color32& /*v*/) {}
  /// An object or component reference.
  virtual void Visit(const char* /*name*/, RefBase& /*v*/) {}
  /// A shared resource (material, mesh, picture, sound); read-only through reflection.
  virtual void VisitAsset(const char* /*name*/, const Asset* /*asset*/) {}
};

/// Lists of references are visited element by element as "name[i]".
template <class T>
void VisitList(FieldVisitor& v, const char* name, std::vector<T>& list) {
  for (size_t i = 0; i < list.size(); ++i) {
    std::string item = std::string(name) + "[" + std::to_string(i) + "]";
    v.Visit(item.c_str(), list[i]);
  }
}

}  // namespace sl

/// Shorthand inside Reflect(): SL_FIELD(speed) visits the member `speed` under its own name.
#define SL_FIELD(member) v.Visit(#member, member)
#define SL_ASSET(member) v.VisitAsset(#member, member.get())
