// Every model of the catalogue has a template the flight model, the run controller and the
// followers can use, and each looks like itself.
#include <set>
#include <tuple>

#include "content/RocketTemplates.h"
#include "platform/core/Resources.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Light.h"
#include "platform/render/MeshRenderer.h"
#include "platform/ui/Animation.h"
#include "rocket/RocketFly.h"
#include "rocket/Soplo.h"
#include "rocket/UFORotate.h"
#include "runsetup/StaticPrefabs.h"
#include "support/ContentFixture.h"

namespace starlift::test {
namespace {

using RocketTemplatesTest = ContentFixture;

/// Whether `object` is `root` or lies below it.
bool Inside(const sl::GameObject* object, const sl::GameObject& root) {
  for (; object != nullptr; object = object->parent())
    if (object == &root) return true;
  return false;
}

TEST_F(RocketTemplatesTest, EveryCatalogueModelMeetsWhatTheRunNeeds) {
  for (const char* name : StaticPrefabs::kRocketNames) {
    SCOPED_TRACE(name);
    sl::GameObject* root = sl::Resources::Load(RocketTemplates::Path(name));
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->tag, "Rocket");
    EXPECT_EQ(root->name, name);  // the flight model tells the StarBus by its name

    auto* fly = root->GetComponent<RocketFly>();
    ASSERT_NE(fly, nullptr);
    EXPECT_EQ(fly->fuel, 1.0f);
    EXPECT_EQ(fly->score, 0);
    EXPECT_FALSE(fly->isGameOver);
    EXPECT_FALSE(fly->isShieldActive);
    EXPECT_GT(fly->lightPower, 0.0f);

    auto* body = root->GetComponent<sl::Rigidbody>();
    ASSERT_NE(body, nullptr);
    EXPECT_TRUE(body->isKinematic);
    EXPECT_FALSE(root->GetComponents<sl::Collider>().empty());
    for (sl::Collider* c : root->GetComponents<sl::Collider>()) EXPECT_FALSE(c->isTrigger);

    // The model first, drawn, with the flame under it: two levels below the root.
    ASSERT_FALSE(root->children().empty());
    const sl::GameObject& model = *root->children().front();
    EXPECT_TRUE(model.activeSelf());
    ASSERT_NE(model.GetComponent<sl::MeshRenderer>(), nullptr);
    EXPECT_GT(model.GetComponent<sl::MeshRenderer>()->mesh->bounds().size.x, 0.0f);
    auto flames = root->GetComponentsInChildren<Soplo>(true);
    ASSERT_EQ(flames.size(), 1u);
    EXPECT_EQ(flames[0]->gameObject().parent(), &model);
    auto* flame = flames[0]->GetComponent<sl::MeshRenderer>();
    ASSERT_NE(flame, nullptr);
    EXPECT_EQ(flame->material->kind, sl::MaterialKind::Additive);

    sl::GameObject* shield = fly->shieldSphere.Get();
    ASSERT_NE(shield, nullptr);
    EXPECT_TRUE(Inside(shield, *root));
    EXPECT_FALSE(shield->activeSelf());
    EXPECT_EQ(shield->GetComponent<sl::MeshRenderer>()->material->kind, sl::MaterialKind::Transparent);
    ASSERT_NE(shield->GetComponent<sl::Animation>(), nullptr);
    EXPECT_NE(shield->GetComponent<sl::Animation>()->GetClip(RocketTemplates::kShieldClip), nullptr);

    sl::GameObject* lamp = fly->flashlight.Get();
    ASSERT_NE(lamp, nullptr);
    EXPECT_TRUE(Inside(lamp, *root));
    EXPECT_FALSE(lamp->activeSelf());
    auto* light = lamp->GetComponent<sl::Light>();
    ASSERT_NE(light, nullptr);
    EXPECT_EQ(light->type, sl::LightType::Spot);
    EXPECT_GT(lamp->transform().forward().y, 0.99f);  // up the tunnel
  }
}

// At rest the flame hangs as the flight model will hold it: straight down, and straight
// back (-90 degrees about X) on the bus; the saucer spins about the tunnel's axis.
TEST_F(RocketTemplatesTest, FlamesRestAsTheFlightModelTurnsThemAndTheSaucerSpinsUpright) {
  for (const char* name : StaticPrefabs::kRocketNames) {
    SCOPED_TRACE(name);
    sl::GameObject* root = sl::Resources::Load(RocketTemplates::Path(name));
    ASSERT_NE(root, nullptr);
    sl::Transform& flame = root->GetComponentInChildren<Soplo>(true)->transform();
    const bool bus = std::string(name) == "StarBus";
    const sl::Quaternion rest = sl::Euler(bus ? -90.0f : 0.0f, 0.0f, 0.0f);
    EXPECT_GT(std::fabs(glm::dot(flame.rotation(), rest)), 0.9999f);
    // The exhaust leaves the hull: its length runs away from the model's middle.
    const sl::Vector3 out = flame.rotation() * sl::Vector3(0, -1, 0);
    const sl::Vector3 fromModel = flame.position() - root->children().front()->transform().position();
    EXPECT_GT(glm::dot(out, fromModel), 0.0f);

    const sl::GameObject& model = *root->children().front();
    const bool spins = model.GetComponent<UFORotate>() != nullptr;
    EXPECT_EQ(spins, std::string(name) == "UFO");
    if (spins) {
      EXPECT_GT((model.transform().rotation() * sl::Vector3(0, 0, 1)).y, 0.99f);  // its Z is up
    }
  }
}

TEST_F(RocketTemplatesTest, EachModelHasAShapeOfItsOwn) {
  std::set<std::tuple<int, int, int, int>> shapes;
  for (const char* name : StaticPrefabs::kRocketNames) {
    const sl::Mesh& hull = *sl::Resources::Load(RocketTemplates::Path(name))
                                ->children()
                                .front()
                                ->GetComponent<sl::MeshRenderer>()
                                ->mesh;
    const sl::Vector3 size = hull.bounds().size * 100.0f;
    shapes.insert(
        {hull.vertexCount(), static_cast<int>(size.x), static_cast<int>(size.y), static_cast<int>(size.z)});
  }
  EXPECT_EQ(shapes.size(), StaticPrefabs::kRocketCount);
}

}  // namespace
}  // namespace starlift::test
