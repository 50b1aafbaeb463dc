// The store's rocket pictures wait for the menu's first picture on the screen: frames the
// player does not see paint nothing, then one model a frame.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "content/RocketPictures.h"
#include "platform/core/Resources.h"
#include "platform/core/SceneManager.h"
#include "platform/render/Renderer.h"
#include "platform/render/Sprite.h"
#include "platform/render/Window.h"
#include "shared/SceneIndex.h"
#include "support/ContentFixture.h"

namespace starlift::test {
namespace {

constexpr int kSize = 64;

class StorePicturesTest : public ContentFixture {
 protected:
  static void SetUpTestSuite() {
    window = sl::Window::Create(sl::WindowOptions{kSize, kSize, true, "test", false});
  }
  static void TearDownTestSuite() { window.reset(); }
  void SetUp() override {
    ContentFixture::SetUp();
    if (!window) GTEST_SKIP() << "no offscreen OpenGL 3.3 context here; the store's pictures are drawn by hand";
  }
  static inline std::unique_ptr<sl::Window> window;
};

TEST_F(StorePicturesTest, ModelsArePaintedOnlyOnceTheMenuHasBeenOnTheScreen) {
  sl::SceneManager::LoadSceneNow(SceneIndex::kMenu);
  Frames(6);  // nothing drawn: a start whose first frames are not shown
  const auto cards = sl::Resources::LoadAll<sl::Sprite>(RocketPictures::kFolder);
  ASSERT_GE(cards.size(), 2u);
  const std::vector<uint8_t> blank = cards[0]->pixels();
  EXPECT_EQ(cards[1]->pixels(), blank);

  sl::Renderer::Render(scene(), kSize, kSize);
  Frames(1);
  EXPECT_NE(cards[0]->pixels(), blank) << "the first model follows the first picture";
  EXPECT_EQ(cards[1]->pixels(), blank) << "one model a frame";
  Frames(1);
  EXPECT_NE(cards[1]->pixels(), blank);
}

}  // namespace
}  // namespace starlift::test
