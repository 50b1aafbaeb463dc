#pragma once
// Public operations registered by name per component type, so that tools (the automation
// protocol) can call them: Operations::Register<RocketFly>("AddScore", ...).
#include <functional>
#include <map>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "platform/core/Component.h"

namespace sl {

class Operations {
 public:
  using Json = nlohmann::json;
  /// Returns the result (null for none); throws std::invalid_argument on bad arguments.
  using Fn = std::function<Json(Component&, const Json& args)>;

  static void RegisterFn(const std::string& typeName, const std::string& method, Fn fn);

  template <class T>
  static void Register(const std::string& method, void (T::*m)()) {
    RegisterFn(T::kTypeName, method, [m](Component& c, const Json&) {
      (static_cast<T&>(c).*m)();
      return Json();
    });
  }
  /// One-argument operations take args[0] converted to the parameter type.
  template <class T, class A>
  static void Register(const std::string& method, void (T::*m)(A)) {
    RegisterFn(T::kTypeName, method, [m](Component& c, const Json& args) {
      if (!args.is_array() || args.size() != 1)
        throw std::invalid_argument("expects one argument");
      (static_cast<T&>(c).*m)(args[0].get<std::decay_t<A>>());
      return Json();
    });
  }

  /// nullopt when the type has no operation of that name.
  static std::optional<Json> Call(Component& c, const std::string& method, const Json& args);
  static std::vector<std::string> Names(const std::string& typeName);

 private:
  static std::map<std::string, std::map<std::string, Fn>>& Table();
};

}  // namespace sl
