#include "rocket/Soplo.h"

#include "platform/core/GameObject.h"
#include "rocket/RocketFly.h"

namespace starlift {

Soplo::Soplo() = default;

void Soplo::Reflect(sl::FieldVisitor& v) {
  SL_FIELD(rocket);
  SL_FIELD(rocketScript);
  SL_FIELD(soploRotation);
}

void Soplo::Start() {
  sl::GameObject* model = gameObject().parent();
  sl::GameObject* root = model ? model->parent() : nullptr;
  rocket = root;
  rocketScript = root ? root->GetComponent<RocketFly>() : nullptr;
}

void Soplo::Update() {
  // The rocket may be gone before the scene is (its flame then stays as it was).
  if (!rocket) return;
  RocketFly* fly = rocketScript.Get();
  if (fly == nullptr || fly->isGameOver) return;
  soploRotation = fly->soploRotation;
  transform().SetRotation(soploRotation);
}

}  // namespace starlift
