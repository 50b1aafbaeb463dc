#pragma once
// The crash as the player sees it: when a crash ends the run (RocketFly::CrashEvent; a tank
// that ran dry ends quietly), the rocket's model gives way to a flash, a short burst of
// debris and a brief shake of the camera; the shards then drift on as the wreck. The rocket
// object climbs on for the game-over seconds, so the burst is a child of it and moves with
// it. Presentation only: the object, its colliders and its rules stay as they are; no
// random draw.
#include <memory>
#include <vector>

#include "content/RocketEffect.h"
#include "platform/core/GameObject.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"

namespace sl {
class Light;
class Material;
class Mesh;
class MeshRenderer;
}  // namespace sl

namespace starlift {

class CrashBurst : public RocketEffect {
  SL_COMPONENT(CrashBurst)
 public:
  static constexpr int kPieces = 18;
  /// How long the burst lasts, game seconds.
  static constexpr float kSeconds = 1.2f;
  /// How far the debris flies from the rocket, world units.
  static constexpr float kReach = 4.5f;
  static constexpr float kShakeSeconds = 0.45f;
  static constexpr float kShakeAmplitude = 0.8f;

  void Reflect(sl::FieldVisitor& v) override;
  /// Registers the operations tools may call by name.
  static void RegisterOperations();
  /// Shards drift outward this fast once the burst is over, world units a second.
  static constexpr float kDrift = 0.9f;
  /// A shard's size in the wreck, against its size in the burst.
  static constexpr float kWreckScale = 0.6f;

  /// Hides the model, then flash, debris and shake now (a new crash starts them again).
  void Play() override;
  /// The flash and the burst run (the first kSeconds after the crash).
  bool playing() const { return age >= 0.0f && age < kSeconds; }
  /// The model has given way to the burst and the wreck.
  bool wrecked() const { return age >= 0.0f; }

  /// Set by the template: the debris shard, the flash ball and their materials.
  std::shared_ptr<sl::Mesh> shardMesh;
  std::shared_ptr<sl::Mesh> flashMesh;
  std::shared_ptr<sl::Material> shardMaterial;
  std::shared_ptr<sl::Material> sparkMaterial;
  std::shared_ptr<sl::Material> flashMaterial;

 private:
  void Build();
  /// Switches off every renderer of the rocket but the burst's own (the hull, the flame,
  /// a shield that was up).
  void HideModel();
  sl::Event<>& Trigger(RocketFly& fly) const override;
  /// Poses the burst and then the wreck, `t` game seconds after the crash.
  void Pose(float t) override;

  sl::Ref<sl::GameObject> holder;
  std::vector<sl::Ref<sl::GameObject>> pieces;
  std::vector<sl::Vector3> directions;
  sl::Ref<sl::GameObject> flash;
  sl::Ref<sl::Light> flashLight;
  /// This burst's own copies, so fading them changes no other object.
  std::shared_ptr<sl::Material> ownFlash;
  std::shared_ptr<sl::Material> ownSparks;
};

}  // namespace starlift
