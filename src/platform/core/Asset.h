#pragma once
// Shared resources (meshes, materials, pictures, sounds) are plain reference-counted
// objects with a name; they are not scene objects and are shared by copies of a template.
#include <string>

namespace sl {

class Asset {
 public:
  virtual ~Asset() = default;
  std::string name;
};

}  // namespace sl
