#pragma once
// Specks of dust streaming past the camera, so the climb shows its speed against a sky
// whose stars stay put. The specks stretch with the rocket's speed (a hyper jump turns them
// into long streaks). They live in the view ahead of the camera and are sent up again once
// passed. Their scatter has its own generator, so the game's shared random draws (planets,
// asteroids) stay exactly as they would be without them.
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Object.h"

namespace sl {
class Material;
class Mesh;
}  // namespace sl

namespace starlift {

class SpaceDust : public sl::Component {
  SL_COMPONENT(SpaceDust)
 public:
  void Reflect(sl::FieldVisitor& v) override;
  void Start() override;
  void Update() override;

  int count = 140;
  /// Specks are spread from `nearest` to `farthest` above the camera.
  float nearest = 12.0f;
  float farthest = 320.0f;
  std::shared_ptr<sl::Mesh> mesh;
  std::shared_ptr<sl::Material> material;

 private:
  void Scatter(sl::GameObject& speck, const sl::Vector3& eye, bool anywhere);
  float Next01();

  std::vector<sl::Ref<sl::GameObject>> specks;
  uint32_t draws = 0;
};

}  // namespace starlift
