#pragma once
// The ghost of the best run: the rocket of "replays/best.replay", drawn translucent, flying
// the recorded path beside the player's rocket, at the same moment of its own run (physics
// step for physics step, so a pause stops it too). It is only a picture: no collider, no
// sound, no behaviour, nothing any other object finds or feels. It vanishes where the best
// run ended. The setting (GhostSetting, "Ghost" "Off") keeps it away; a replay never has one.
#include <cstdint>

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "replay/GhostPath.h"

namespace sl {
class GameObject;
}

namespace starlift {

class GhostRocket : public sl::Component {
  SL_COMPONENT(GhostRocket)
 public:
  /// The ghost's colour; alpha is how much of it shows.
  static constexpr sl::Color32 kColor{170, 230, 255, 120};

  void Start() override;
  void Update() override;

  /// The ghost's picture while it flies (empty without a ghost).
  sl::Ref<sl::GameObject> body;
  /// Where it is in its run (tests).
  const GhostPath& path() const { return path_; }

 private:
  /// A translucent copy of the model's meshes, as a new object of this scene.
  sl::GameObject* Build(const std::string& model);

  GhostPath path_;
  int64_t firstStep_ = 0;
};

}  // namespace starlift
