// The menu's top screen: its scenery kept clear of every button, label and the title at
// any window shape, the record and model beside the coins, the selected model standing in
// the scenery.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "content/MenuDecorations.h"
#include "content/MenuRocket.h"
#include "content/MenuScene.h"
#include "platform/core/SceneManager.h"
#include "platform/render/Camera.h"
#include "platform/render/Screen.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "shared/SceneIndex.h"
#include "support/ContentFixture.h"

namespace starlift::test {
namespace {

class MenuSceneTest : public ContentFixture {
 protected:
  void TearDown() override {
    sl::Screen::Set(1080, 1920);
    ContentFixture::TearDown();
  }
  void OpenMenu() {
    sl::SceneManager::LoadSceneNow(SceneIndex::kMenu);
    Frames(2);
  }
  static bool Overlap(const sl::UiRect& a, const sl::UiRect& b) {
    return a.min.x < b.max.x && b.min.x < a.max.x && a.min.y < b.max.y && b.min.y < a.max.y;
  }
  static std::string Text(const char* path) {
    return scene().Find(path)->GetComponent<sl::Text>()->text;
  }
};

TEST_F(MenuSceneTest, SceneryNeverCoversAButtonALabelOrTheTitleAtAnyWindowShape) {
  struct Shape {
    int width, height;
    size_t atLeastShown;
  };
  const Shape shapes[] = {{540, 960, 4},  {1080, 1920, 4}, {1280, 720, 4}, {2400, 1080, 4},
                          {1080, 2400, 4}, {800, 800, 4},   {600, 1400, 3}, {320, 200, 0}};
  for (const Shape& shape : shapes) {
    SCOPED_TRACE(std::to_string(shape.width) + "x" + std::to_string(shape.height));
    sl::Screen::Set(shape.width, shape.height);
    OpenMenu();
    const sl::Camera* camera = sl::Camera::Main(scene());
    ASSERT_NE(camera, nullptr);
    std::vector<sl::UiRect> widgets;
    sl::GameObject* canvas = scene().Find("MenuCanvas");
    for (sl::RectTransform* rect : canvas->GetComponentsInChildren<sl::RectTransform>()) {
      const bool isButton = rect->GetComponent<sl::Button>() != nullptr;
      const bool isLabel = rect->GetComponent<sl::Text>() != nullptr && rect->transform().parent() == &canvas->transform();
      if (isButton || isLabel) widgets.push_back(rect->CanvasRect());
    }
    ASSERT_GE(widgets.size(), 9u) << "buttons, title, tagline, coins, record and model";

    const sl::UiSpace mapping = sl::Canvas::ScreenMapping(shape.width, shape.height);
    const sl::UiRect picture{mapping.Unapply(sl::Vector2(0.0f)),
                             mapping.Unapply(sl::Vector2(float(shape.width), float(shape.height)))};
    std::vector<sl::UiRect> shown;
    for (const auto& decoration : scene().FindObjectOfType<MenuDecorations>()->decorations) {
      const sl::GameObject* object = decoration.object.Get();
      ASSERT_NE(object, nullptr);
      if (!object->activeSelf()) continue;
      const auto outline = MenuDecorations::CanvasOutline(*object, *camera, shape.width, shape.height);
      ASSERT_TRUE(outline.has_value()) << object->name;
      for (const sl::UiRect& widget : widgets) EXPECT_FALSE(Overlap(*outline, widget)) << object->name;
      for (const sl::UiRect& other : shown) EXPECT_FALSE(Overlap(*outline, other)) << object->name;
      EXPECT_TRUE(picture.Contains(outline->min) && picture.Contains(outline->max)) << object->name;
      shown.push_back(*outline);
    }
    EXPECT_GE(shown.size(), shape.atLeastShown);

    // The menu reaches the window's corners: the coins in the top left, the sound in the top
    // right, every button and label on the window.
    for (const sl::UiRect& widget : widgets)
      EXPECT_TRUE(picture.Contains(widget.min) && picture.Contains(widget.max));
    if (shape.height >= 400) {
      EXPECT_NEAR(scene().Find("MenuCanvas/CoinsLabel")->GetComponent<sl::RectTransform>()->CanvasRect().min.x,
                  picture.min.x + 48.0f, 1.0f);
      EXPECT_NEAR(scene().Find("MenuCanvas/SoundButton")->GetComponent<sl::RectTransform>()->CanvasRect().max.x,
                  picture.max.x - 48.0f, 1.0f);
    }
  }
}

// Every screen between the runs, shown alone at the shapes the game is played in: each
// button and each of the screen's own labels lies on the window (less its edge), no button
// covers another, and a button is as big a share of the window's shorter side in landscape as in
// portrait (a wide arrangement may shrink a column a little, never to the old 56 %).
TEST_F(MenuSceneTest, EveryScreenFitsTheWindowAndKeepsItsSizeByTheShorterSide) {
  struct Shown {
    const char* name;
    int scene;
    const char* canvas;
    const char* panel;  // shown alone over the scene (none: the scene's own screen)
  };
  const Shown screens[] = {
      {"menu", SceneIndex::kMenu, "MenuCanvas", nullptr},
      {"settings", SceneIndex::kMenu, "MenuCanvas", "SettingsPanel"},
      {"hangar", SceneIndex::kMenu, "MenuCanvas", "StorePanel"},
      {"tuning", SceneIndex::kMenu, "MenuCanvas", "TuningPanel"},
      {"boards", SceneIndex::kMenu, "MenuCanvas", "BoardsPanel"},
      {"name entry", SceneIndex::kMenu, "MenuCanvas", "NameEntryPanel"},
      {"game over", SceneIndex::kGameOver, "GameOverCanvas", nullptr},
      {"pause", SceneIndex::kGame, "PauseCanvas", "PausePanel"},
  };
  struct Shape {
    int width, height;
    bool bySize;  // its buttons as big a share of the shorter side as at 540 x 960
  };
  // 4:3 is too narrow for the wide arrangement at the full size: it fits by its width.
  const Shape shapes[] = {{540, 960, true},  {1080, 1920, true}, {1080, 2400, true},
                          {1280, 720, true}, {1024, 768, false}};
  std::map<std::string, float> portraitShare;  // a button's height over the shorter side at 540 x 960
  for (const auto& [width, height, bySize] : shapes) {
    sl::Screen::Set(width, height);
    const float scale = sl::Canvas::ScreenMapping(width, height).scale.y;
    const float shorter = static_cast<float>(std::min(width, height));
    for (const Shown& shown : screens) {
      SCOPED_TRACE(std::string(shown.name) + " " + std::to_string(width) + "x" + std::to_string(height));
      sl::SceneManager::LoadSceneNow(shown.scene);
      Frames(2);
      sl::GameObject* root = scene().Find(shown.canvas);
      ASSERT_NE(root, nullptr);
      if (shown.panel != nullptr) {
        for (auto& child : root->children())
          if (child->GetComponent<sl::Image>() != nullptr && child->GetComponent<sl::Image>()->coversWindow)
            child->SetActive(false);
        root = root->Find(shown.panel);
        ASSERT_NE(root, nullptr);
        root->SetActive(true);
        if (std::string(shown.panel) == "BoardsPanel") {  // a full board: every row, no status line
          for (size_t row = 1; row <= 13; ++row) root->Find("Row" + std::to_string(row))->SetActive(true);
          root->Find("Status")->GetComponent<sl::Text>()->text.clear();
        }
        Frames(1);
      }
      struct Widget {
        std::string name;
        sl::UiRect rect;
        bool button;
      };
      std::vector<Widget> widgets;
      for (sl::Button* button : root->GetComponentsInChildren<sl::Button>())
        if (&button->gameObject() != root)
          widgets.push_back(
              {button->gameObject().path(), button->GetComponent<sl::RectTransform>()->CanvasRect(), true});
      for (auto& child : root->children())
        if (const sl::Text* label = child->GetComponent<sl::Text>();
            label != nullptr && child->activeSelf() && !label->text.empty())
          widgets.push_back({child->path(), child->GetComponent<sl::RectTransform>()->CanvasRect(), false});
      ASSERT_GE(widgets.size(), 3u);

      const sl::UiRect window = sl::Canvas::RootFrame().CanvasRect();
      const sl::UiRect inside{window.min + sl::Vector2(40.0f), window.max - sl::Vector2(40.0f)};
      for (size_t i = 0; i < widgets.size(); ++i) {
        const Widget& w = widgets[i];
        EXPECT_TRUE(inside.Contains(w.rect.min) && inside.Contains(w.rect.max)) << w.name << " leaves the window";
        if (!w.button) continue;
        for (size_t j = 0; j < i; ++j)
          EXPECT_FALSE(Overlap(w.rect, widgets[j].rect)) << w.name << " covers " << widgets[j].name;
        const float share = w.rect.size().y * scale / shorter;
        if (width == 540) {
          portraitShare[w.name] = share;
        } else if (bySize && portraitShare.count(w.name) != 0) {
          EXPECT_GE(share, portraitShare[w.name] * 0.8f) << w.name << " shrinks by the window's shape";
        }
      }
    }
  }
  EXPECT_GE(portraitShare.size(), 40u) << "the screens' buttons were all seen";
}

// A phone taller than 16:9 keeps each screen's Back under the screen's last row, as close as
// on a 16:9 one, not at the bottom of the window.
TEST_F(MenuSceneTest, OnATallPhoneBackStaysUnderItsScreen) {
  for (const char* panel : {"SettingsPanel", "StorePanel", "TuningPanel"}) {
    SCOPED_TRACE(panel);
    float gap[2] = {0.0f, 0.0f};
    for (int tall = 0; tall < 2; ++tall) {
      sl::Screen::Set(1080, tall ? 2400 : 1920);
      OpenMenu();
      sl::GameObject& shown = *scene().Find(std::string("MenuCanvas/") + panel);
      shown.SetActive(true);
      Frames(1);
      float lowest = 0.0f, back = 0.0f;
      for (sl::Button* button : shown.GetComponentsInChildren<sl::Button>()) {
        const sl::UiRect r = button->GetComponent<sl::RectTransform>()->CanvasRect();
        if (button->gameObject().name == "BackButton") back = r.min.y;
        else lowest = std::max(lowest, r.max.y);
      }
      gap[tall] = back - lowest;
    }
    EXPECT_GT(gap[0], 0.0f);
    EXPECT_NEAR(gap[1], gap[0], 1.0f);
  }
}

TEST_F(MenuSceneTest, TheMenuShowsTheBestScoreAndTheSelectedModelWhichStandsInTheScenery) {
  OpenMenu();
  // Nothing has been saved by this test yet, so these are the starting values: no record, and the
  // Base model.
  EXPECT_EQ(Text("MenuCanvas/BestLabel"), "Best score: 0");
  EXPECT_EQ(Text("MenuCanvas/ModelLabel"), "Rocket: Base");
  auto* rocket = scene().FindObjectOfType<MenuRocket>();
  ASSERT_NE(rocket, nullptr);
  EXPECT_EQ(rocket->shown, "Base");

  // The scene is not loaded again, so a single frame must be enough for the open menu to pick up
  // both values.
  sl::PlayerPrefs::SetInt("Best", 31);
  sl::PlayerPrefs::SetString("Selected", "Fighter");
  Frames(1);
  EXPECT_EQ(Text("MenuCanvas/BestLabel"), "Best score: 31");
  EXPECT_EQ(Text("MenuCanvas/ModelLabel"), "Rocket: Fighter");
  EXPECT_EQ(rocket->shown, "Fighter");
  EXPECT_FALSE(rocket->gameObject().children().empty()) << "it wears the model's meshes";

  // Fighter was showing just before, so reading Base proves a real fallback and not that the last
  // valid model was kept. Label and rocket must agree on it.
  sl::PlayerPrefs::SetString("Selected", "no such model");
  Frames(1);
  EXPECT_EQ(Text("MenuCanvas/ModelLabel"), "Rocket: Base") << "the run would fly Base";
  EXPECT_EQ(rocket->shown, "Base");
}

}  // namespace
}  // namespace starlift::test
