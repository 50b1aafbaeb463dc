#pragma once
// Reads every reflected field of a component into a JSON object, in declaration order:
// numbers, strings, vectors [x,y,z], rotations [x,y,z,w], colours [r,g,b,a], references as
// the id of the object they point at (null when empty), assets by name.
#include <nlohmann/json.hpp>

#include "platform/core/Reflect.h"

namespace sl {

class Component;

class FieldReader : public FieldVisitor {
 public:
  using Json = nlohmann::ordered_json;

  static Json Read(Component& component);

  void Visit(const char* name, bool& v) override { fields_[name] = v; }
  void Visit(const char* name, int& v) override { fields_[name] = v; }
  void Visit(const char* name, uint8_t& v) override { fields_[name] = v; }
  void Visit(const char* name, int64_t& v) override { fields_[name] = v; }
  void Visit(const char* name, float& v) override;
  void Visit(const char* name, double& v) override { fields_[name] = v; }
  void Visit(const char* name, std::string& v) override { fields_[name] = v; }
  void Visit(const char* name, Vector2& v) override;
  void Visit(const char* name, Vector3& v) override;
  void Visit(const char* name, Quaternion& v) override;
  void Visit(const char* name, Color32& v) override;
  void Visit(const char* name, RefBase& v) override;
  void VisitAsset(const char* name, const Asset* asset) override;

 private:
  Json fields_ = Json::object();
};

}  // namespace sl
