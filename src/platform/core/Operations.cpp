/*
 * Keeps a two-level table from type name to method name to callable, filled by RegisterFn and
 * searched by Call with the component's own TypeName.
 */
#include "platform/core/Operations.h"

namespace sl {

std::map<std::string, std::map<std::string, Operations::Fn>>& Operations::Table() {
  static std::map<std::string, std::map<std::string, Fn>> table;
  return table;
}

void Operations::RegisterFn(const std::string& typeName, const std::string& method, Fn fn) {
  // Registering the same type and method again replaces the earlier function.
  Table()[typeName][method] = std::move(fn);
}

std::optional<Operations::Json> Operations::Call(Component& c, const std::string& method,
                                                 const Json& args) {
  auto type = Table().find(c.TypeName());
  // Lookups use find, since operator[] would insert an empty entry for an unknown name.
  if (type == Table().end()) return std::nullopt;
  auto op = type->second.find(method);
  if (op == type->second.end()) return std::nullopt;
  return op->second(c, args);
}

std::vector<std::string> Operations::Names(const std::string& typeName) {
  std::vector<std::string> out;
  auto type = Table().find(typeName);
  // Names come out in the map's sorted order; an unknown type gives an empty list.
  if (type != Table().end())
    for (auto& [name, fn] : type->second) out.push_back(name);
  return out;
}

}  // namespace sl
