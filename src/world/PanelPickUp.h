#pragma once
// What the power-up pick-ups share (shield, hyper jump, booster, freeze): they do not act
// on the rocket themselves but feed their HUD panel, which the player then fires. Each
// finds its panel by tag and the rocket at set-up, is taken when the rocket flies through
// its trigger (the chime, the panel's stock grows, the pick-up goes), and removes itself
// once the rocket has climbed more than its own height past it.
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"
#include "rocket/RocketFly.h"

namespace sl {
class Collider;
}  // namespace sl

namespace starlift {

class PanelPickUp : public sl::Component {
 public:
  void Reflect(sl::FieldVisitor& v) override;
  void Start() override;
  void Update() override;
  void OnTriggerEnter(sl::Collider& other) override;

 protected:
  /// Tag of the panel this pick-up feeds.
  virtual const char* PanelTag() const = 0;
  /// Name of the panel field, as tools see it ("shieldPanel").
  virtual const char* PanelField() const = 0;
  /// Adds this pick-up's share to the panel on `panel`; false when it carries none.
  virtual bool Feed(sl::GameObject& panel) const = 0;
  /// Whether a rocket missing at set-up is looked for again on every frame.
  virtual bool KeepsLookingForRocket() const { return false; }

 private:
  void FindRocket();

  sl::Ref<sl::GameObject> rocket;
  sl::Vector3 size{0.0f};
  sl::Ref<sl::GameObject> panel;
  sl::Ref<RocketFly> rocketScript;
};

}  // namespace starlift
