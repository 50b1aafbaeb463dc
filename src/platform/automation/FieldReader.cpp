/*
 * Collects a component's reflected fields by acting as its visitor: Read hands a fresh reader to
 * Reflect, and each Visit stores one value under the field's name. The visitor receives mutable
 * references but only reads through them.
 */
#include "platform/automation/FieldReader.h"

#include "platform/automation/JsonValues.h"
#include "platform/core/Asset.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"

namespace sl {

FieldReader::Json FieldReader::Read(Component& component) {
  FieldReader reader;
  component.Reflect(reader);
  return std::move(reader.fields_);
}

void FieldReader::Visit(const char* name, float& v) { fields_[name] = JsonValues::FromFloat(v); }
void FieldReader::Visit(const char* name, Vector2& v) { fields_[name] = JsonValues::FromVector(v); }
void FieldReader::Visit(const char* name, Vector3& v) { fields_[name] = JsonValues::FromVector(v); }
void FieldReader::Visit(const char* name, Quaternion& v) {
  fields_[name] = JsonValues::FromRotation(v);
}
void FieldReader::Visit(const char* name, Color32& v) { fields_[name] = JsonValues::FromColor(v); }

void FieldReader::Visit(const char* name, RefBase& v) {
  // An empty reference stays null through the cast and ends as a JSON null. For a component the id
  // written is its object's, which FieldWriter accepts back by searching that object for a
  // component that fits.
  Object* target = v.GetObject();
  // A reference to a component names the object that carries it, like find does.
  if (auto* component = dynamic_cast<Component*>(target)) target = &component->gameObject();
  if (target == nullptr)
    fields_[name] = nullptr;
  else
    fields_[name] = target->id();
}

void FieldReader::VisitAsset(const char* name, const Asset* asset) {
  if (asset == nullptr)
    fields_[name] = nullptr;
  else
    fields_[name] = asset->name;
}

}  // namespace sl
