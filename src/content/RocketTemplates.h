#pragma once
// The ten rocket templates under "Prefabs/<model name>". Each root is tagged "Rocket" and
// carries RocketFly with the template's values (a full tank, no score, one flashlight
// charge, its shield sphere and flashlight), a kinematic rigid body and its collider. Below
// it: the model first, with the exhaust flame (Soplo) under the model, then the shield
// sphere (inactive, translucent cyan, with the clip "Shield") and the flashlight (inactive,
// a spot light shining up the tunnel). The root also carries what the player sees of its
// crash (CrashBurst), of a pick-up (PickUpPop) and its own lamp at night (HullLamp); the
// rocket's parts never fade near the camera.
#include <memory>
#include <string>

#include "content/RocketModels.h"

namespace sl {
class GameObject;
class Material;
class Mesh;
}  // namespace sl

namespace starlift {

class RocketTemplates {
 public:
  /// A new rocket gets one full flashlight charge.
  static constexpr float kLightPower = 1.0f;
  /// The flashlight's reach (world units) and full cone (degrees).
  static constexpr float kBeamRange = 900.0f;
  static constexpr float kBeamAngle = 50.0f;
  static constexpr const char* kShieldClip = "Shield";

  static std::string Path(const std::string& modelName) { return "Prefabs/" + modelName; }
  /// What the ten templates share.
  struct SharedLook {
    std::shared_ptr<sl::Material> hull;
    std::shared_ptr<sl::Material> flame;
    std::shared_ptr<sl::Material> trail;
    // The crash burst's and the pick-up pop's pieces.
    std::shared_ptr<sl::Mesh> shard;
    std::shared_ptr<sl::Mesh> ball;
    std::shared_ptr<sl::Mesh> ring;
    std::shared_ptr<sl::Material> shardSurface;
    std::shared_ptr<sl::Material> spark;
    std::shared_ptr<sl::Material> flash;
    std::shared_ptr<sl::Material> pop;
  };
  static SharedLook MakeLook();

  /// Builds and registers all ten.
  static void Register();
  /// Builds and registers one template from its design.
  static sl::GameObject& Build(const RocketDesign& design, const SharedLook& look);
};

}  // namespace starlift
