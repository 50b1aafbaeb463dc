#pragma once
// Writes fields of a component from a JSON object keyed by field name (the shapes
// FieldReader produces). All or nothing: every value is checked before any is written, so
// a request with one bad field changes nothing.
#include <nlohmann/json.hpp>
#include <set>
#include <string>

#include "platform/core/Reflect.h"

namespace sl {

class Component;

class FieldWriter : public FieldVisitor {
 public:
  using Json = nlohmann::ordered_json;

  /// Throws AutomationError (nothing written) for an unknown field, a read-only field or a
  /// value of the wrong shape.
  static void Write(Component& component, const Json& fields);

  SL_VISIT_EVERY_KIND
  void VisitAsset(const char* name, const Asset* asset) override;

 private:
  FieldWriter(const Json& fields, bool apply) : fields_(fields), apply_(apply) {}
  /// The requested value for this field, or nullptr when the request leaves it alone.
  const Json* Requested(const char* name);
  template <class T, class Convert>
  void Assign(const char* name, T& field, Convert convert);

  const Json& fields_;
  bool apply_;  // false: only check the values
  std::set<std::string> seen_;
};

}  // namespace sl
