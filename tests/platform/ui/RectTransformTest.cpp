#include <gtest/gtest.h>

#include "platform/render/Screen.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiTestScene.h"
#include "platform/ui/UiTree.h"

namespace sl {
namespace {

// Anchors and pivot are fractions, of the parent's rect and of the widget's own. sizeDelta is
// added to the span between the anchors, and anchoredPosition moves the pivot away from its anchor
// point.
struct LayoutCase {
  const char* name;
  Vector2 anchorMin, anchorMax, pivot, sizeDelta, anchoredPosition;
  Vector3 scale;
  UiRect expected;  // in the 1080 x 1920 canvas
};

// Take the bar across the top: its anchors span 1080, less 96 leaves 984, centred on 540, so x
// runs from 48 to 1032. The one scaled about its pivot becomes 200 by 50 around (540, 960), which
// gives {440, 935} to {640, 985}.
TEST(RectTransform, PlacesWidgetsInTheirParentRect) {
  const LayoutCase cases[] = {
      {"fills the canvas", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}, {1, 1, 1}, {{0, 0}, {1080, 1920}}},
      {"inset stretch", {0, 0}, {1, 1}, {0.5f, 0.5f}, {-96, -96}, {0, 0}, {1, 1, 1}, {{48, 48}, {1032, 1872}}},
      {"top right corner", {1, 0}, {1, 0}, {1, 0}, {200, 140}, {-48, 48}, {1, 1, 1}, {{832, 48}, {1032, 188}}},
      {"centred", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {100, 50}, {10, 20}, {1, 1, 1}, {{500, 955}, {600, 1005}}},
      {"bar across the top", {0, 0}, {1, 0}, {0.5f, 0}, {-96, 60}, {0, 200}, {1, 1, 1}, {{48, 200}, {1032, 260}}},
      {"scaled about its pivot", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {100, 100}, {0, 0}, {2, 0.5f, 1}, {{440, 935}, {640, 985}}},
      {"scaled about its corner", {0, 0}, {0, 0}, {0, 0}, {100, 100}, {100, 100}, {2, 2, 1}, {{100, 100}, {300, 300}}},
  };
  for (const LayoutCase& c : cases) {
    // A fresh scene for each case, so no widget or setting carries over to the next.
    test::UiTestScene ui;
    GameObject& go = ui.canvas.CreateChild("w");
    auto& rt = go.AddComponent<RectTransform>();
    rt.anchorMin = c.anchorMin;
    rt.anchorMax = c.anchorMax;
    rt.pivot = c.pivot;
    rt.sizeDelta = c.sizeDelta;
    rt.anchoredPosition = c.anchoredPosition;
    // Scale belongs to the object's transform, not to the RectTransform, yet it must show in
    // CanvasRect.
    go.transform().localScale = c.scale;
    const UiRect r = rt.CanvasRect();
    EXPECT_NEAR(r.min.x, c.expected.min.x, 1e-3f) << c.name;
    EXPECT_NEAR(r.min.y, c.expected.min.y, 1e-3f) << c.name;
    EXPECT_NEAR(r.max.x, c.expected.max.x, 1e-3f) << c.name;
    EXPECT_NEAR(r.max.y, c.expected.max.y, 1e-3f) << c.name;
  }
}

TEST(RectTransform, ChildrenFollowTheirParentsPlacementAndScale) {
  test::UiTestScene ui;
  GameObject& panel = ui.AddBox("Panel", {100, 100}, {400, 200});
  // At half scale the 400 x 200 panel covers 100 to 300 across and 100 to 200 down. The child's
  // inset of 20 is in the panel's own units, so it measures 10 on the canvas: 110 to 290 across,
  // ending at 190 down.
  panel.transform().localScale = Vector3(0.5f, 0.5f, 1.0f);  // scaled about its top-left pivot
  GameObject& child = panel.CreateChild("Child");
  child.AddComponent<RectTransform>().Stretch(20.0f);
  // A plain object in between passes the panel's frame on.
  GameObject& grandchild = child.CreateChild("Plain").CreateChild("Label");
  // The given corner serves as both anchor and pivot, so the label's right edge meets the child's
  // at 290. Its 40 units shrink to 20 through the inherited scale, which puts the left edge at
  // 270.
  grandchild.AddComponent<RectTransform>().Place({1, 1}, {0, 0}, {40, 40});

  const UiRect c = child.GetComponent<RectTransform>()->CanvasRect();
  EXPECT_FLOAT_EQ(c.min.x, 110.0f);
  EXPECT_FLOAT_EQ(c.max.x, 290.0f);
  EXPECT_FLOAT_EQ(c.max.y, 190.0f);
  const UiRect g = grandchild.GetComponent<RectTransform>()->CanvasRect();
  EXPECT_FLOAT_EQ(g.max.x, 290.0f);
  EXPECT_FLOAT_EQ(g.min.x, 270.0f);
}

TEST(RectTransform, LocalPositionIsThePivotRelativeToTheParentsPivot) {
  test::UiTestScene ui;
  GameObject& content = ui.canvas.CreateChild("Content");
  content.AddComponent<RectTransform>().Place({0.5f, 0.5f}, {0, 0}, {600, 800});
  GameObject& panel = content.CreateChild("Panel");
  auto& rt = panel.AddComponent<RectTransform>();
  rt.Place({0, 0}, {50, 60}, {100, 100});  // top-left anchored inside the content

  // The content's pivot is its centre (300, 400 from its top-left).
  EXPECT_EQ(rt.localPosition(), Vector2(-250, -340));
  // The inverse of the reading above: 700 + 300 = 1000 and -340 + 400 = 60, so only x changes.
  rt.SetLocalPosition({700, -340});
  EXPECT_EQ(rt.anchoredPosition, Vector2(1000, 60));
  EXPECT_EQ(rt.localPosition(), Vector2(700, -340));
}

// A panel with a place of its own in wide windows, and a label in it: the wide place holds
// while the window is wider than tall, for the panel and what it holds; its scale reaches the
// label's drawing (texts are rasterised at it, so they stay sharp); a move of the line goes to
// both places and the carousel's own moves to the one in use.
TEST(RectTransform, AWidePlacementHoldsInAWideWindowOnlyAndScalesWhatItHolds) {
  test::UiTestScene ui;
  GameObject& panel = ui.canvas.CreateChild("Panel");
  auto& rect = panel.AddComponent<RectTransform>().Place({0.5f, 0}, {0, 100}, {800, 400});
  rect.PlaceWide({0.5f, 0.5f}, {-480, 0}, {800, 400}, 0.5f);
  GameObject& label = panel.CreateChild("Label");
  label.AddComponent<RectTransform>().Place({0, 0}, {100, 100}, {200, 50});
  auto nodeScale = [&](const GameObject& object) {
    for (const UiNode& node : UiTree::Flatten(ui.canvas))
      if (node.object == &object) return node.placementScale;
    return -1.0f;
  };

  Screen::Set(540, 960);
  EXPECT_EQ(rect.CanvasRect().min, Vector2(140, 100));
  EXPECT_EQ(label.GetComponent<RectTransform>()->CanvasRect().min, Vector2(240, 200));
  EXPECT_EQ(nodeScale(label), 1.0f);

  Screen::Set(1920, 1080);  // the canvas runs from (-420, 420) to (1500, 1500)
  EXPECT_EQ(rect.CanvasRect().min, Vector2(540 - 480 - 200, 960 - 100));
  EXPECT_EQ(rect.CanvasRect().size(), Vector2(400, 200));
  EXPECT_EQ(label.GetComponent<RectTransform>()->CanvasRect().min, Vector2(-140 + 50, 860 + 50));
  EXPECT_EQ(nodeScale(panel), 0.5f);
  EXPECT_EQ(nodeScale(label), 0.5f) << "the label is drawn at half its size: its glyphs are made at it";

  rect.MoveBy({0, -40});
  EXPECT_EQ(rect.anchoredPosition, Vector2(0, 60));
  EXPECT_EQ(rect.wideAnchoredPosition, Vector2(-480, -20));
  rect.SetLocalPosition({10, 10});
  EXPECT_EQ(rect.anchoredPosition, Vector2(0, 60)) << "a wide window's move leaves the portrait place";
  EXPECT_EQ(rect.localPosition(), Vector2(10, 10));
  Screen::Set(1080, 1920);
}

TEST(Canvas, ScalesByTheWindowsShorterSideAndKeepsTheReferenceCentred) {
  struct Case { int w, h; float scale; Vector2 offset; };
  const Case cases[] = {
      {540, 960, 0.5f, {0, 0}},       // the default window
      {1920, 1080, 1.0f, {420, -420}},  // landscape: the reference turned on its side fits
      {1280, 720, 720.0f / 1080.0f, {280, -280}},
      {2400, 1080, 1.0f, {660, -420}},  // a phone on its side
      {1080, 2400, 1.0f, {0, 240}},   // a tall phone: margins top and bottom
      {800, 800, 800.0f / 1920.0f, {175, 0}},  // square: both fits agree
  };
  for (const Case& c : cases) {
    const UiSpace s = Canvas::ScreenMapping(c.w, c.h);
    EXPECT_FLOAT_EQ(s.scale.x, c.scale);
    EXPECT_FLOAT_EQ(s.scale.y, c.scale);
    EXPECT_FLOAT_EQ(s.offset.x, c.offset.x);
    EXPECT_FLOAT_EQ(s.offset.y, c.offset.y);
    const Vector2 centre = Canvas::ScreenToCanvas(Vector2(c.w, c.h) * 0.5f, c.w, c.h);
    EXPECT_FLOAT_EQ(centre.x, 540.0f);
    EXPECT_FLOAT_EQ(centre.y, 960.0f);
  }
  EXPECT_EQ(Canvas::ScreenMapping(0, 0).scale, Vector2(0.0f));  // minimised window
}

TEST(Canvas, ReachesTheWindowsEdgesLessTheSafeArea) {
  struct Case {
    const char* what;
    int w, h;
    ScreenInsets insets;  // pixels
    UiRect root, window;  // canvas units
  };
  const Case cases[] = {
      {"the reference's shape", 540, 960, {}, {{0, 0}, {1080, 1920}}, {{0, 0}, {1080, 1920}}},
      {"landscape", 1920, 1080, {}, {{-420, 420}, {1500, 1500}}, {{-420, 420}, {1500, 1500}}},
      {"a tall phone", 1080, 2400, {}, {{0, -240}, {1080, 2160}}, {{0, -240}, {1080, 2160}}},
      {"a notch and a home bar", 1920, 1080, {90, 0, 45, 27},
       {{-330, 420}, {1455, 1473}}, {{-420, 420}, {1500, 1500}}},
      {"insets past half the window are halved", 540, 960, {400, -5, 400, 1e9f},
       {{270, 0}, {810, 1920}}, {{0, 0}, {1080, 1920}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Screen::Set(c.w, c.h);
    Screen::SetSafeInsets(c.insets);
    const UiRect root = Canvas::RootFrame().CanvasRect(), window = Canvas::WindowFrame().CanvasRect();
    for (int i = 0; i < 2; ++i) {
      EXPECT_NEAR(root.min[i], c.root.min[i], 0.01f);
      EXPECT_NEAR(root.max[i], c.root.max[i], 0.01f);
      EXPECT_NEAR(window.min[i], c.window.min[i], 0.01f);
      EXPECT_NEAR(window.max[i], c.window.max[i], 0.01f);
    }
  }
  Screen::Set(1080, 1920);
  Screen::SetSafeInsets({});
}

}  // namespace
}  // namespace sl
