#pragma once
// The ghost of the best run: the rocket of "replays/best.replay", drawn translucent, flying
// the recorded path beside the player's rocket, at the same moment of its own run (physics
// step for physics step, so a pause stops it too). It is only a picture: no collider, no
// sound, no behaviour, nothing any other object finds or feels. It vanishes where the best
// run ended. The setting (GhostSetting, "Ghost" "Off") keeps it away; a replay never has one.
#include <cstdint>
#include <memory>
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "replay/GhostPath.h"

namespace sl {
class GameObject;
class Material;
class Text;
}  // namespace sl

namespace starlift {

class GhostRocket : public sl::Component {
  SL_COMPONENT(GhostRocket)
 public:
  /// The ghost's colour; alpha is how much of it shows.
  static constexpr sl::Color32 kColor{170, 230, 255, 120};
  /// Its thin outline: a slightly larger, brighter shell around each part.
  static constexpr sl::Color32 kRimColor{220, 245, 255, 70};
  static constexpr float kRimScale = 1.1f;
  /// The label over it.
  static constexpr const char* kLabel = "Best";
  /// The ghost shows only behind the player's rocket: fully from kShownBehind times the
  /// rocket's distance from the camera, not at all nearer than kGoneBehind times it, so it
  /// never comes between them and fills the picture.
  static constexpr float kShownBehind = 1.15f;
  static constexpr float kGoneBehind = 0.9f;

  void Start() override;
  void Update() override;

  /// The ghost's picture while it flies (empty without a ghost).
  sl::Ref<sl::GameObject> body;
  /// How much of it shows now, 0..1 (see kShownBehind).
  float shown = 1.0f;
  /// "Best" over the ghost, on a canvas of its own.
  sl::Ref<sl::Text> label;
  /// Where it is in its run (tests).
  const GhostPath& path() const { return path_; }
  /// Fades the ghost by where it is against the player's rocket, and puts its label over
  /// it (every frame, after it has moved).
  void Show(const sl::GameObject& ghost);

 private:
  /// A translucent copy of the model's meshes, as a new object of this scene.
  sl::GameObject* Build(const std::string& model, const std::string& caption = kLabel);

  GhostPath path_;
  int64_t firstStep_ = 0;
  std::shared_ptr<sl::Material> hull_;
  std::shared_ptr<sl::Material> flame_;
  std::shared_ptr<sl::Material> rim_;
};

}  // namespace starlift
