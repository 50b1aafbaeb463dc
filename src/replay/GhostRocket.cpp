#include "replay/GhostRocket.h"

#include <filesystem>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "replay/BestRecording.h"
#include "replay/RecordingFile.h"
#include "replay/ReplayDirector.h"
#include "replay/ReplayFolder.h"
#include "profile/GhostSetting.h"
#include "runsetup/StaticPrefabs.h"

namespace starlift {

void GhostRocket::Start() {
  firstStep_ = sl::Time::fixedStepCount;
  if (ReplayDirector::playing()) return;
  BestRecording::Settle();  // a kill may have left an older run's recording
  if (!GhostSetting::On()) return;
  RecordingFile::Loaded best = RecordingFile::Load(ReplayFolder::BestPath(), RecordingFile::Parts::PathOnly);
  // A recording of another version still shows where that run flew.
  if (!best.recording) {
    std::error_code error;
    if (std::filesystem::exists(ReplayFolder::BestPath(), error))  // none yet is no news
      sl::Log::Warning("GhostRocket: no ghost: " + best.error);
    return;
  }
  if (best.recording->path.empty()) return;
  path_ = std::move(best.recording->path);
  if (sl::GameObject* ghost = Build(best.recording->model)) body = sl::Ref<sl::GameObject>(ghost);
  Update();
}

sl::GameObject* GhostRocket::Build(const std::string& model) {
  sl::Ref<sl::GameObject> rocket = StaticPrefabs::rocketDictionary.Get(model);
  if (!rocket) rocket = StaticPrefabs::rocketDictionary.Get(StaticPrefabs::kRocketNames[0]);
  if (!rocket) return nullptr;
  auto hull = sl::Material::Create("GhostHull", sl::MaterialKind::Transparent, kColor);
  auto flame = sl::Material::Create("GhostFlame", sl::MaterialKind::Additive, {kColor.r, kColor.g, kColor.b, 60});
  flame->SetFloat("_Softness", 0.6f);
  sl::GameObject& ghost = scene().CreateObject("Ghost");
  // Only the meshes that show in flight (not the shield or the lamp), each where it sits on
  // the model; none of the model's behaviours, colliders or sounds come along.
  const sl::Transform& root = rocket->transform();
  for (const sl::MeshRenderer* part : rocket->GetComponentsInChildren<sl::MeshRenderer>()) {
    const sl::Transform& t = part->transform();
    sl::GameObject& piece = ghost.CreateChild(part->gameObject().name);
    piece.transform().localPosition = glm::inverse(root.rotation()) * (t.position() - root.position());
    piece.transform().localRotation = glm::inverse(root.rotation()) * t.rotation();
    piece.transform().localScale = t.lossyScale();
    const bool glows = part->material && part->material->kind == sl::MaterialKind::Additive;
    piece.AddComponent<sl::MeshRenderer>(part->mesh, glows ? flame : hull);
  }
  return &ghost;
}

void GhostRocket::Update() {
  sl::GameObject* ghost = body.Get();
  if (ghost == nullptr) return;
  const auto at = path_.At(static_cast<double>(sl::Time::fixedStepCount - firstStep_));
  if (!at) {
    ghost->SetActive(false);  // the best run ended here: the ghost is gone for good
    body.Reset();
    return;
  }
  ghost->transform().localPosition = *at;
}

}  // namespace starlift
