/*
 * Sets reflected fields of a component from a JSON object, all or nothing. Write sends two
 * visitors over the component: the first only converts and checks, the second converts again and
 * assigns. Both find their values through Requested, which also notes the names it met, so Write
 * can refuse keys the component does not have. A refusal in the first pass throws before anything
 * has been assigned.
 */
#include "platform/automation/FieldWriter.h"

#include <cmath>
#include <limits>

#include "platform/automation/AutomationError.h"
#include "platform/automation/JsonValues.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"

namespace sl {

namespace {
std::string Quoted(const std::string& name) { return "\"" + name + "\""; }

template <class Int>
Int WholeNumber(const nlohmann::ordered_json& j, const std::string& field) {
  const auto lo = static_cast<double>(std::numeric_limits<Int>::lowest());
  const auto hi = static_cast<double>(std::numeric_limits<Int>::max());
  const std::string expected = Quoted(field) + " must be a whole number in " +
                               std::to_string(+std::numeric_limits<Int>::lowest()) + ".." +
                               std::to_string(+std::numeric_limits<Int>::max());
  if (!j.is_number()) throw AutomationError(expected);
  // is_number_integer is true for unsigned values too, so the second test leaves only the signed
  // ones here; the unsigned ones get their own branch below.
  if (j.is_number_integer() && !j.is_number_unsigned()) {
    const int64_t i = j.get<int64_t>();
    if (static_cast<double>(i) < lo || static_cast<double>(i) > hi) throw AutomationError(expected);
    return static_cast<Int>(i);
  }
  if (j.is_number_unsigned()) {
    // Compared as unsigned, so a number beyond the int64_t range is refused and not wrapped to a
    // negative one.
    const uint64_t u = j.get<uint64_t>();
    if (u > static_cast<uint64_t>(std::numeric_limits<Int>::max())) throw AutomationError(expected);
    return static_cast<Int>(u);
  }
  // A number written with a fraction or exponent passes if its value is whole. For uint8_t, 2e2
  // gives 200, 1.5 fails the floor test and 256.0 fails d < 256. The range must be tested before
  // the cast, as converting an out-of-range double to an integer is undefined.
  const double d = j.get<double>();
  // hi + 1 is exact for every integer width used here (2^63 for int64_t).
  if (d != std::floor(d) || !(d >= lo && d < hi + 1.0)) throw AutomationError(expected);
  return static_cast<Int>(d);
}

// The object an id names, checked against what the reference may hold. An object id also
// fits a reference to one of its components (find and get report object ids).
Object* RefTarget(const nlohmann::ordered_json& j, const RefBase& ref, const std::string& field) {
  if (j.is_null()) return nullptr;
  // A negative number is refused here because reading it as uint64_t would wrap it to a huge id.
  if (!j.is_number_integer() || (!j.is_number_unsigned() && j.get<int64_t>() < 0))
    throw AutomationError(Quoted(field) + " must be an object id or null");
  const uint64_t id = j.get<uint64_t>();
  // A game object that reports itself destroyed is treated like an id that was not found.
  Object* target = Object::FindById(id);
  if (auto* go = dynamic_cast<GameObject*>(target); go != nullptr && go->destroyed())
    target = nullptr;
  if (target == nullptr) throw AutomationError("no object with id " + std::to_string(id));
  // Assign itself tells whether a target fits, so it is tried on a copy; the real field must not
  // change during the checking pass.
  RefBase probe = ref;
  if (probe.Assign(target)) return target;
  // When the object itself does not fit, the first of its components that does is taken, in the
  // order of its list.
  if (auto* go = dynamic_cast<GameObject*>(target))
    for (auto& c : go->components())
      if (probe.Assign(c.get())) return c.get();
  throw AutomationError(Quoted(field) + " cannot point at object " + std::to_string(id));
}
}  // namespace

void FieldWriter::Write(Component& component, const Json& fields) {
  if (!fields.is_object()) throw AutomationError("\"fields\" must be an object");
  FieldWriter check(fields, false);
  component.Reflect(check);
  // The first pass has noted each requested name the component reflects, so a key absent from
  // seen_ matches no field.
  for (auto& [key, value] : fields.items())
    if (!check.seen_.contains(key))
      throw AutomationError(std::string(component.TypeName()) + " has no field " + Quoted(key));
  // Reached only when each key was matched and its value converted.
  FieldWriter apply(fields, true);
  component.Reflect(apply);
}

const FieldWriter::Json* FieldWriter::Requested(const char* name) {
  auto it = fields_.find(name);
  if (it == fields_.end()) return nullptr;
  seen_.insert(name);
  return &*it;
}

// Converts in both passes, so a bad value already throws in the checking pass, and stores only
// when apply_ is set. A field absent from the request keeps its value.
template <class T, class Convert>
void FieldWriter::Assign(const char* name, T& field, Convert convert) {
  const Json* value = Requested(name);
  if (value == nullptr) return;
  T converted = convert(*value, std::string(name));
  if (apply_) field = converted;
}

void FieldWriter::Visit(const char* name, bool& v) {
  Assign(name, v, [](const Json& j, const std::string& field) {
    if (!j.is_boolean()) throw AutomationError(Quoted(field) + " must be true or false");
    return j.get<bool>();
  });
}
// WholeNumber and the JsonValues converters take the JSON value and the field's name, the two
// arguments Assign passes, so they can be handed over directly.
void FieldWriter::Visit(const char* name, int& v) { Assign(name, v, WholeNumber<int>); }
void FieldWriter::Visit(const char* name, uint8_t& v) { Assign(name, v, WholeNumber<uint8_t>); }
void FieldWriter::Visit(const char* name, int64_t& v) { Assign(name, v, WholeNumber<int64_t>); }
void FieldWriter::Visit(const char* name, float& v) { Assign(name, v, JsonValues::ToFloat); }
void FieldWriter::Visit(const char* name, double& v) {
  Assign(name, v, [](const Json& j, const std::string& field) {
    if (!j.is_number()) throw AutomationError(Quoted(field) + " must be a number");
    return j.get<double>();
  });
}
void FieldWriter::Visit(const char* name, std::string& v) {
  Assign(name, v, [](const Json& j, const std::string& field) {
    if (!j.is_string()) throw AutomationError(Quoted(field) + " must be a string");
    return j.get<std::string>();
  });
}
void FieldWriter::Visit(const char* name, Vector2& v) { Assign(name, v, JsonValues::ToVector2); }
void FieldWriter::Visit(const char* name, Vector3& v) { Assign(name, v, JsonValues::ToVector3); }
void FieldWriter::Visit(const char* name, Quaternion& v) {
  Assign(name, v, JsonValues::ToRotation);
}
void FieldWriter::Visit(const char* name, Color32& v) { Assign(name, v, JsonValues::ToColor); }

void FieldWriter::Visit(const char* name, RefBase& v) {
  const Json* value = Requested(name);
  if (value == nullptr) return;
  // Resolved in the checking pass too, so an unknown id or a target of the wrong type is refused
  // before other fields are written. A JSON null gives a null target.
  Object* target = RefTarget(*value, v, name);
  if (apply_) v.Assign(target);
}

void FieldWriter::VisitAsset(const char* name, const Asset*) {
  // The mere presence of the name is refused, even with a null value, and in the checking pass, so
  // the other fields of the request stay unwritten as well.
  if (Requested(name) != nullptr)
    throw AutomationError(Quoted(name) + " is a shared resource and cannot be set");
}

}  // namespace sl
