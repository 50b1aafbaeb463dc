#include <gtest/gtest.h>

#include "DemoScene.h"
#include "platform/render/Renderer.h"
#include "platform/render/Screenshot.h"
#include "platform/render/Sprite.h"
#include "platform/render/Window.h"

namespace sl {
namespace {

// Pictures and meshes live in the resource registry for the whole process, across windows:
// GPU copies made for a window that has closed must be made again, not reused or deleted.
TEST(GpuContext, AssetsAreRemadeForANewWindow) {
  auto sprite = Sprite::Generate("dot", 2, 2, [](int, int) { return Color32{}; });
  EXPECT_EQ(sprite->texture(), nullptr);  // no window yet
  EXPECT_FALSE(Screenshot::Write("unused.png", 4, 4));

  testing::DemoScene demo;
  for (int round = 0; round < 2; ++round) {
    SCOPED_TRACE(round);
    auto window = Window::Create(WindowOptions{32, 32, true, "test", false});
    if (!window) GTEST_SKIP() << "no offscreen OpenGL 3.3 context on this machine";
    Texture* texture = sprite->texture();
    ASSERT_NE(texture, nullptr);
    EXPECT_TRUE(texture->valid());
    EXPECT_EQ(texture->width(), 2);
    const auto picture = Renderer::RenderToImage(demo.scene, *demo.cameraObject, 16, 16);
    ASSERT_EQ(picture.size(), 16u * 16u * 4u);
    const uint8_t* centre = &picture[(8 * 16 + 8) * 4];
    EXPECT_GT(centre[0], 100) << "the sphere is drawn with this window's buffers";
  }
  EXPECT_EQ(sprite->texture(), nullptr);
}

}  // namespace
}  // namespace sl
