#pragma once
// A black hole placed by the later levels. Every body whose collider enters its capture zone
// (a trigger around the core) is pulled toward it on every physics step, by the mass of
// both bodies over the squared distance; the rocket's pull is scaled by its climb speed.
// The rocket entering the zone is captured: it crawls, can no longer steer and the camera
// lets it go. A body touching the solid core is swallowed; the rocket touching it ends the
// run. The black hole removes itself once the rocket has climbed its own height past it.
//
// The template: this component, a rigid body (its mass scales every pull), the solid core
// as its first collider (its world box gives the removal height), the capture zone as a
// trigger on the same body, and the tag "BlackHole".
#include <cstddef>
#include <optional>
#include <unordered_set>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Object.h"

namespace sl {
class Rigidbody;
}  // namespace sl

namespace starlift {

class BlackHole : public sl::Component {
  SL_COMPONENT(BlackHole)
 public:
  static constexpr float kAttraction = 67.4f;

  /// Bodies are told apart by their handles, so an entry whose body is gone still matches
  /// only itself (and is skipped).
  struct BodyHash {
    size_t operator()(const sl::Ref<sl::Rigidbody>& body) const;
  };
  struct SameBody {
    bool operator()(const sl::Ref<sl::Rigidbody>& a, const sl::Ref<sl::Rigidbody>& b) const {
      return a.handle == b.handle;
    }
  };
  using BodySet = std::unordered_set<sl::Ref<sl::Rigidbody>, BodyHash, SameBody>;

  void Reflect(sl::FieldVisitor& v) override;
  /// No operations for tools: the engine drives it.
  static void RegisterOperations() {}
  void Start() override;
  void FixedUpdate() override;
  /// Something entered the capture zone.
  void OnTriggerEnter(sl::Collider& other) override;
  /// Something touched the core.
  void OnCollisionEnter(const sl::Collision& collision) override;

  /// The bodies being pulled; none before set-up.
  const BodySet* attracted() const { return listToAttract ? &*listToAttract : nullptr; }

  /// The attraction constant.
  float G = kAttraction;

 private:
  /// Pulls one body toward the centre for this physics step.
  void Attract(sl::Rigidbody& body);
  /// The speed factor of the rocket's pull: its climb speed (1 without a flight model).
  float RocketSpeed() const;

  /// Made at set-up; a body joins on entering the capture zone and leaves only by being
  /// swallowed. Bodies removed elsewhere stay as dead entries and are skipped.
  std::optional<BodySet> listToAttract;
  sl::Ref<sl::Rigidbody> myRigitbody;
  sl::Ref<sl::GameObject> rocket;
  sl::Ref<sl::GameObject> camera;
};

}  // namespace starlift
