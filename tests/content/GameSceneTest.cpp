// The game scene as the run controller, the flight model and the followers expect it.
#include "content/GameHud.h"
#include "content/GameScene.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/SceneManager.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/Material.h"
#include "platform/ui/Animation.h"
#include "platform/ui/Image.h"
#include "platform/ui/Joystick.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "rocket/CameraMoving.h"
#include "rocket/SliderMove.h"
#include "runsetup/GameController.h"
#include "shared/SceneIndex.h"
#include "support/ContentFixture.h"

namespace starlift::test {
namespace {

using GameSceneTest = ContentFixture;

// Gives an empty name if the element, its source or the clip is missing, so a gap in the scene
// shows up as a failed comparison and not as a null access.
std::string ClipOf(const sl::Component* element) {
  auto* source = element ? element->GetComponent<sl::AudioSource>() : nullptr;
  return source && source->clip ? source->clip->name : "";
}

// False as well for a null element or one without an animation component.
bool HasAnimation(const sl::Component* element, const char* clip) {
  auto* animation = element ? element->GetComponent<sl::Animation>() : nullptr;
  return animation && animation->GetClip(clip);
}

// The labels are told apart only by their position among the canvas's texts, so adding or moving a
// text in the HUD shifts the indices used here.
TEST_F(GameSceneTest, HudMeetsTheRocketsContract) {
  sl::SceneManager::LoadSceneNow(SceneIndex::kGame);
  sl::GameObject* canvas = scene().FindWithTag("Canvas");
  ASSERT_NE(canvas, nullptr);
  const auto labels = canvas->GetComponentsInChildren<sl::Text>();
  const auto images = canvas->GetComponentsInChildren<sl::Image>();
  // The highest index read below is 6, so fewer than seven labels has to end the test here.
  ASSERT_GE(labels.size(), 7u);
  ASSERT_GE(images.size(), 1u);

  EXPECT_EQ(labels[0]->text, "Score: 0");
  // Finding the prefix at position 0 means the text starts with it; the number after it is left
  // open.
  EXPECT_EQ(labels[1]->text.rfind("Speed: ", 0), 0u);
  struct Sound {
    size_t label;
    const char* clip;
  };
  for (const Sound& s : {Sound{1, "jump"}, Sound{2, "loop"}, Sound{3, "resource"}, Sound{6, "coin"}}) {
    SCOPED_TRACE(s.label);
    EXPECT_EQ(ClipOf(labels[s.label]), s.clip);
  }
  EXPECT_TRUE(labels[2]->GetComponent<sl::AudioSource>()->loop);
  EXPECT_EQ(ClipOf(images[0]), "crash");
  EXPECT_EQ(images[0]->fillMethod, sl::FillMethod::Horizontal);
  EXPECT_TRUE(HasAnimation(labels[4], GameHud::kBannerClip));
  EXPECT_TRUE(HasAnimation(labels[6], GameHud::kAddScoreClip));
  // Labels 0 and 1 are left out because they carry text from the start.
  for (size_t i : {2u, 3u, 4u, 6u}) EXPECT_EQ(labels[i]->text, "") << i;  // nothing shows until used

  sl::GameObject* stick = scene().FindWithTag("Joystick");
  ASSERT_NE(stick, nullptr);
  EXPECT_NE(stick->GetComponent<sl::Joystick>(), nullptr);
  // The handler and the slider have to sit on the same object, since the slider is looked up from
  // the handler.
  auto* handler = scene().FindObjectOfType<SliderMove>();
  ASSERT_NE(handler, nullptr);
  EXPECT_NE(handler->GetComponent<sl::Slider>(), nullptr);
}

TEST_F(GameSceneTest, ControllerCameraLightAndSkyAreWired) {
  sl::SceneManager::LoadSceneNow(SceneIndex::kGame);
  auto* controller = scene().FindObjectOfType<GameController>();
  ASSERT_NE(controller, nullptr);

  sl::GameObject* eye = controller->camera.Get();
  ASSERT_NE(eye, nullptr);
  // The controller's reference and the tag must lead to the same object, or code using one would
  // move a different camera than code using the other.
  EXPECT_EQ(eye, scene().FindWithTag("MainCamera"));
  EXPECT_NE(eye->GetComponent<CameraMoving>(), nullptr);
  auto* camera = eye->GetComponent<sl::Camera>();
  ASSERT_NE(camera, nullptr);
  EXPECT_LT(camera->fieldOfView, 60.0f);             // so the hyper jump's widening shows
  EXPECT_GE(camera->farClipPlane, 2000.0f + 15.0f);  // planets appear 2000 above the rocket
  // Up the tunnel, the picture's right toward +X and its up toward -Z: the stick points the way
  // the rocket goes.
  EXPECT_GT(eye->transform().forward().y, 0.999f);
  // Forward alone would leave the roll about the line of sight open; right and up fix it. A
  // component above 0.999 allows a tilt of about 2.5 degrees.
  EXPECT_GT(eye->transform().right().x, 0.999f);
  EXPECT_LT(eye->transform().up().z, -0.999f);

  sl::GameObject* sun = controller->light.Get();
  ASSERT_NE(sun, nullptr);
  ASSERT_NE(sun->GetComponent<sl::Light>(), nullptr);
  EXPECT_EQ(sun->GetComponent<sl::Light>()->type, sl::LightType::Directional);
  ASSERT_NE(controller->skyMaterial, nullptr);
  EXPECT_EQ(controller->skyMaterial->kind, sl::MaterialKind::Sky);
  // The material must already hold this value, not just be of the sky kind.
  EXPECT_TRUE(controller->skyMaterial->HasFloat("_Exposure"));

  sl::GameObject* canvas = scene().FindWithTag("Canvas");
  ASSERT_NE(controller->textLevelChange.Get(), nullptr);
  // Index 4 is the label that the HUD test expects to carry the banner animation, so the
  // controller's level text and the animated banner have to be one object. If the order of the
  // labels changes, both tests need the new index.
  EXPECT_EQ(controller->textLevelChange.Get(), canvas->GetComponentsInChildren<sl::Text>()[4]);
}

}  // namespace
}  // namespace starlift::test
