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

/// The kinds of field a component can list, one call of X(Type) each; the last, RefBase, is
/// an object or component reference.
#define SL_FIELD_KINDS(X)                                                                       \
  X(bool) X(int) X(uint8_t) X(int64_t) X(float) X(double) X(std::string) X(::sl::Vector2)     \
  X(::sl::Vector3) X(::sl::Quaternion) X(::sl::Color32) X(::sl::RefBase)

/// Inside a visitor that handles every kind: declares its override of each Visit.
#define SL_VISIT_OVERRIDE(Type) void Visit(const char* name, Type& v) override;
#define SL_VISIT_EVERY_KIND SL_FIELD_KINDS(SL_VISIT_OVERRIDE)

/// Visits fields by name. Every overload defaults to doing nothing, so a visitor only
/// overrides the kinds it cares about.
class FieldVisitor {
 public:
  virtual ~FieldVisitor() = default;
#define SL_VISIT_NOTHING(Type) \
  virtual void Visit(const char* /*name*/, Type& /*v*/) {}
  SL_FIELD_KINDS(SL_VISIT_NOTHING)
#undef SL_VISIT_NOTHING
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
