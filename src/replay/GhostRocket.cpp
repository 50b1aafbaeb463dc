#include "replay/GhostRocket.h"

#include <algorithm>
#include <filesystem>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/render/Camera.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Screen.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "replay/BestRecording.h"
#include "replay/GhostSource.h"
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
  // A run raced from the boards, or the world's best, flies instead of the own best.
  if (std::optional<GhostSource::Ghost> other = GhostSource::TakeFor(GhostSetting::World());
      other && !other->recording.path.empty()) {
    path_ = std::move(other->recording.path);
    if (sl::GameObject* ghost = Build(other->recording.model, other->caption)) body = sl::Ref<sl::GameObject>(ghost);
    Update();
    return;
  }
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

sl::GameObject* GhostRocket::Build(const std::string& model, const std::string& caption) {
  sl::Ref<sl::GameObject> rocket = StaticPrefabs::rocketDictionary.Get(model);
  if (!rocket) rocket = StaticPrefabs::rocketDictionary.Get(StaticPrefabs::kRocketNames[0]);
  if (!rocket) return nullptr;
  auto hull = sl::Material::Create("GhostHull", sl::MaterialKind::Transparent, kColor);
  auto flame = sl::Material::Create("GhostFlame", sl::MaterialKind::Additive, {kColor.r, kColor.g, kColor.b, 60});
  flame->SetFloat("_Softness", 0.6f);
  auto rim = sl::Material::Create("GhostRim", sl::MaterialKind::Additive, kRimColor);
  rim->SetFloat("_Softness", 1.0f);
  hull_ = hull;
  flame_ = flame;
  rim_ = rim;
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
    if (glows) continue;
    // The outline: the same part a little larger, faint and bright, around the hull.
    sl::GameObject& shell = ghost.CreateChild(part->gameObject().name + "Rim");
    shell.transform().localPosition = piece.transform().localPosition;
    shell.transform().localRotation = piece.transform().localRotation;
    shell.transform().localScale = piece.transform().localScale * kRimScale;
    shell.AddComponent<sl::MeshRenderer>(part->mesh, rim);
  }
  // "Best" over it, on a canvas of its own so no other canvas's labels move.
  sl::GameObject& canvas = scene().CreateObject("GhostLabelCanvas");
  canvas.AddComponent<sl::Canvas>();
  sl::GameObject& tag = canvas.CreateChild("GhostLabel");
  tag.AddComponent<sl::RectTransform>().Place(sl::Vector2(0.0f), sl::Vector2(0.0f), sl::Vector2(240.0f, 64.0f));
  auto& text = tag.AddComponent<sl::Text>();
  text.text = caption;
  text.fontSize = 40.0f;
  text.bold = true;
  text.outline = true;
  text.alignment = sl::TextAlign::MiddleCenter;
  text.color = {kRimColor.r, kRimColor.g, kRimColor.b, 230};
  label = sl::Ref<sl::Text>(text);
  return &ghost;
}

void GhostRocket::Update() {
  sl::GameObject* ghost = body.Get();
  if (ghost == nullptr) return;
  const auto at = path_.At(static_cast<double>(sl::Time::fixedStepCount - firstStep_));
  if (!at) {
    ghost->SetActive(false);  // the best run ended here: the ghost is gone for good
    body.Reset();
    if (sl::Text* tag = label.Get()) tag->gameObject().SetActive(false);
    return;
  }
  ghost->transform().localPosition = *at;
  Show(*ghost);
}

void GhostRocket::Show(const sl::GameObject& ghost) {
  const sl::Camera* camera = sl::Camera::Main(scene());
  const sl::GameObject* rocket = scene().FindWithTag("Rocket");
  shown = 1.0f;
  if (camera != nullptr && rocket != nullptr) {
    const sl::Vector3 eye = camera->transform().position();
    const float toRocket = glm::length(rocket->transform().position() - eye);
    const float toGhost = glm::length(ghost.transform().position() - eye);
    if (toRocket > 0.0f)
      shown = std::clamp((toGhost / toRocket - kGoneBehind) / (kShownBehind - kGoneBehind), 0.0f, 1.0f);
  }
  auto fade = [&](const std::shared_ptr<sl::Material>& material, sl::Color32 base) {
    if (material) material->color.a = static_cast<uint8_t>(static_cast<float>(base.a) * shown + 0.5f);
  };
  fade(hull_, kColor);
  fade(flame_, {kColor.r, kColor.g, kColor.b, 60});
  fade(rim_, kRimColor);

  sl::Text* tag = label.Get();
  if (tag == nullptr) return;
  const int width = sl::Screen::width(), height = sl::Screen::height();
  const sl::Vector3 viewport =
      camera ? camera->WorldToViewportPoint(ghost.transform().position(), sl::Screen::aspect()) : sl::Vector3(0.0f);
  const bool onScreen = camera != nullptr && shown > 0.0f && viewport.z > camera->nearClipPlane && width > 0 &&
                        height > 0 && viewport.x > 0.0f && viewport.x < 1.0f && viewport.y > 0.0f && viewport.y < 1.0f;
  tag->gameObject().SetActive(onScreen);
  if (!onScreen) return;
  const sl::Vector2 pixel(viewport.x * static_cast<float>(width), (1.0f - viewport.y) * static_cast<float>(height));
  const sl::Vector2 at = sl::Canvas::ScreenMapping(width, height).Unapply(pixel);
  // Placed from the canvas's top left corner, which a wide window puts left of the reference.
  const sl::Vector2 corner = sl::RectTransform::FrameOf(tag->gameObject().parent()).CanvasRect().min;
  if (auto* rect = tag->GetComponent<sl::RectTransform>())
    rect->anchoredPosition = at - corner - sl::Vector2(120.0f, 110.0f);
  tag->color.a = static_cast<uint8_t>(230.0f * shown + 0.5f);
}

}  // namespace starlift
