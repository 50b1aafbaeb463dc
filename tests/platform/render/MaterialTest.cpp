#include <gtest/gtest.h>

#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Sprite.h"

namespace sl {
namespace {

TEST(Material, NamedFloatsFallBackWhenUnsetAndClonesAreSeparate) {
  auto sky = Material::Create("Sky", MaterialKind::Sky);
  EXPECT_EQ(sky->GetFloat("_Exposure", 1.0f), 1.0f);
  sky->SetFloat("_Exposure", 2.0f);
  auto copy = sky->Clone();
  copy->SetFloat("_Exposure", 0.0f);
  copy->color = {1, 2, 3, 4};
  EXPECT_EQ(sky->GetFloat("_Exposure"), 2.0f);
  EXPECT_EQ(sky->color, Color32{});
  EXPECT_EQ(copy->kind, MaterialKind::Sky);
}

// The shield sphere fades its own material; the template and other copies keep theirs.
TEST(MeshRenderer, UniqueMaterialLeavesEveryOtherRendererAlone) {
  Scene scene("materials");
  auto shared = Material::Create("Shield", MaterialKind::Transparent);
  GameObject& original = scene.CreateObject("Shield");
  original.AddComponent<MeshRenderer>(nullptr, shared);
  GameObject& copy = scene.Instantiate(original);
  auto& renderer = *copy.GetComponent<MeshRenderer>();
  EXPECT_EQ(renderer.material, shared);  // instancing shares

  Material& own = renderer.UniqueMaterial();
  own.color.a = 0;
  EXPECT_EQ(&renderer.UniqueMaterial(), &own);  // cloned once
  EXPECT_EQ(shared->color.a, 255);
  EXPECT_EQ(original.GetComponent<MeshRenderer>()->material, shared);

  // A copy of the renderer that owns its material must not write into that one.
  GameObject& second = scene.Instantiate(copy);
  second.GetComponent<MeshRenderer>()->UniqueMaterial().color.a = 77;
  EXPECT_EQ(own.color.a, 0);

  renderer.material = shared;  // handed a shared material again
  renderer.UniqueMaterial().color.r = 9;
  EXPECT_EQ(shared->color.r, 255);
}

TEST(Sprite, PixelsAreTopLeftFirstAndBadBuffersBecomeTransparent) {
  auto sprite = Sprite::Generate("gradient", 3, 2, [](int x, int y) {
    return Color32{static_cast<uint8_t>(x * 100), static_cast<uint8_t>(y * 100), 0, 255};
  });
  EXPECT_EQ(sprite->GetPixel(2, 1), (Color32{200, 100, 0, 255}));
  EXPECT_EQ(sprite->pixels()[4], 100);  // second pixel of the top row
  EXPECT_EQ(sprite->GetPixel(3, 0), (Color32{0, 0, 0, 0}));
  EXPECT_EQ(sprite->GetPixel(-1, 0), (Color32{0, 0, 0, 0}));

  Log::TakeRecent();
  auto broken = Sprite::FromPixels("broken", 4, 4, std::vector<uint8_t>(10, 255));
  EXPECT_EQ(Log::TakeRecent().size(), 1u);
  EXPECT_EQ(broken->width(), 4);
  EXPECT_EQ(broken->pixels().size(), 64u);
  EXPECT_EQ(broken->GetPixel(1, 1).a, 0);
  auto empty = Sprite::FromPixels("empty", 0, -3, {});
  EXPECT_EQ(empty->width() * empty->height(), 1);
}

}  // namespace
}  // namespace sl
