#include <gtest/gtest.h>

#include <cmath>

#include "platform/input/UiAutomation.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/UiTestScene.h"

namespace sl {
namespace {

class ScrollRectTest : public ::testing::Test {
 protected:
  void SetUp() override {
    view = &ui.AddBox("Carousel", {0, 500}, {1080, 900});
    scroll = &view->AddComponent<ScrollRect>();
    GameObject& content = view->CreateChild("Content");
    scroll->content = content.AddComponent<RectTransform>().Place({0.5f, 0.5f}, {0, 0}, {640, 900});
    scroll->onBeginDrag += [this] { ++begins; };
    scroll->onEndDrag += [this] { ++ends; };
  }
  ~ScrollRectTest() override { UiAutomation::Reset(); }

  float x() const { return scroll->content->anchoredPosition.x; }
  // Drives frames like the engine: input step (automation drag), then updates.
  void Frames(int n, float dt = 1.0f / 60.0f) {
    for (int i = 0; i < n; ++i) {
      Time::unscaledDeltaTime = dt;
      UiAutomation::Tick(ui.scene);
      ui.Frame(dt);
    }
  }

  test::UiTestScene ui;
  GameObject* view = nullptr;
  ScrollRect* scroll = nullptr;
  int begins = 0, ends = 0;
};

TEST_F(ScrollRectTest, ReleasedContentGlidesAndSlowsByTheDecelerationRate) {
  ui.Frame();  // start
  scroll->velocity = Vector2(-1000.0f, 0.0f);
  Frames(60);  // one second
  // 0.135 of the speed is left after a second; the distance is the integral of the decay.
  EXPECT_NEAR(scroll->velocity.x, -135.0f, 3.0f);
  const float expected = -1000.0f * (1.0f - 0.135f) / -std::log(0.135f);
  EXPECT_NEAR(x(), expected, 10.0f);
  Frames(600);
  EXPECT_EQ(scroll->velocity.x, 0.0f);  // comes to rest, not an endless crawl
  const float rest = x();
  Frames(10);
  EXPECT_EQ(x(), rest);
}

TEST_F(ScrollRectTest, WithoutInertiaReleasedContentStopsAtOnce) {
  ui.Frame();
  scroll->inertia = false;
  scroll->velocity = Vector2(-1000.0f, 0.0f);
  Frames(1);
  EXPECT_EQ(scroll->velocity.x, 0.0f);
  EXPECT_EQ(x(), 0.0f);
  // Switched back on (as the carousel does when a finger takes it), the next drag glides.
  scroll->inertia = true;
  ASSERT_TRUE(UiAutomation::Drag(*scroll, -300.0f, 0.25f));
  Frames(20);
  EXPECT_FALSE(UiAutomation::dragInProgress());
  EXPECT_LT(scroll->velocity.x, -400.0f);
}

TEST_F(ScrollRectTest, AnAutomationDragMovesTheContentAtTheFingersSpeed) {
  ui.Frame();
  ASSERT_TRUE(UiAutomation::Drag(*scroll, -600.0f, 0.5f));
  EXPECT_EQ(begins, 0);  // a press alone is not a drag yet
  Frames(29);
  EXPECT_TRUE(UiAutomation::dragInProgress());
  EXPECT_TRUE(scroll->dragging());
  EXPECT_EQ(begins, 1);
  // Velocity follows the finger: 600 units over half a second.
  EXPECT_NEAR(scroll->velocity.x, -1200.0f, 40.0f);
  Frames(1);  // the last step releases
  EXPECT_FALSE(UiAutomation::dragInProgress());
  EXPECT_FALSE(scroll->dragging());
  EXPECT_EQ(ends, 1);
  EXPECT_NEAR(x(), -600.0f, 25.0f);  // then gliding on
  EXPECT_LT(x(), -600.0f);
}

TEST_F(ScrollRectTest, ATouchStopsAGlide) {
  ui.Frame();
  scroll->velocity = Vector2(800.0f, 0.0f);
  ui.events().PointerDown(1, {540, 900});
  EXPECT_EQ(scroll->velocity.x, 0.0f);
  ui.events().PointerUp(1, {540, 900});
}

TEST_F(ScrollRectTest, AnElasticViewSpringsBackInsideItsBounds) {
  scroll->movementType = ScrollRect::MovementType::Elastic;
  scroll->content->sizeDelta = Vector2(2000.0f, 900.0f);  // wider than the view
  ui.Frame();
  ASSERT_TRUE(UiAutomation::Drag(*scroll, 800.0f, 0.2f));
  Frames(12);
  // Pulled 800 past... the edge sits at 460 from the start: the rest stretches, and less.
  EXPECT_GT(x(), 460.0f);
  EXPECT_LT(x(), 800.0f);
  Frames(120);
  EXPECT_NEAR(x(), 460.0f, 1.0f);  // content's left edge back at the view's left edge
}

TEST_F(ScrollRectTest, DragIsRefusedWhenTheViewCannotBeReached) {
  ui.AddBox("LoadingPanel", {0, 0}, {1080, 1920});  // covers everything
  EXPECT_FALSE(UiAutomation::Drag(*scroll, -300.0f, 0.2f));
  view->SetActive(false);
  EXPECT_FALSE(UiAutomation::Drag(*scroll, -300.0f, 0.2f));
}

}  // namespace
}  // namespace sl
