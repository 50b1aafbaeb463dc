// The hangar: the carousel's panels and snapping, the action offered for each model, buying
// with coins, selecting, and the rewarded videos.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <memory>

#include "frontend/MenuAnswers.h"
#include "platform/input/Haptics.h"
#include "platform/ui/RectTransform.h"
#include "content/StorePanelUi.h"
#include "frontend/CaptionColors.h"
#include "frontend/MenuNavigator.h"
#include "frontend/Store.h"
#include "platform/ads/AdService.h"
#include "platform/core/Log.h"
#include "platform/input/Input.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/prefs/PrefsDatabase.h"
#include "platform/render/Screen.h"
#include "platform/render/Sprite.h"
#include "platform/ui/Image.h"
#include "runsetup/StaticPrefabs.h"
#include "MenuFixture.h"

namespace starlift::test {
namespace {

using sl::PlayerPrefs;
using StoreTest = MenuFixture;
using Strings = std::vector<std::string>;

// An ad service the test drives by hand: it counts the store's readiness checks and keeps
// the finish callback of the video shown.
class FakeAds : public sl::AdService {
 public:
  bool IsSupported() const override { return supported; }
  void Initialize(const std::string& id, bool) override { gameId = id; }
  // Counts each call, whatever the answer. Tests set readyChecks to 0, run some frames and read
  // how often the store polled. The method is const, so the counter has to be mutable.
  bool IsReady(const std::string&) const override {
    ++readyChecks;
    return ready;
  }
  // With showable false the content is the plain base type and not a ShowAdPlacementContent, so a
  // placement can report ready and still hold nothing to play.
  std::shared_ptr<sl::PlacementContent> GetPlacementContent(const std::string& placement) override {
    if (!showable) return std::make_shared<sl::PlacementContent>(placement);
    return std::make_shared<sl::ShowAdPlacementContent>(placement, true);
  }
  // Nothing finishes by itself: the callback is only kept, and the test calls it later with the
  // result it wants. That leaves room to move the carousel while the video is open. A second Show
  // replaces the callback of the first.
  void Show(const sl::ShowAdPlacementContent&, FinishCallback onFinish) override {
    ++shown;
    finish = std::move(onFinish);
  }

  bool supported = true, ready = false, showable = true;
  mutable int readyChecks = 0;
  int shown = 0;
  std::string gameId;
  FinishCallback finish;
};

// The service takes ownership of the fake, so the reference is taken before the move and is good
// only while this fake stays installed. Tests install it before OpenStore, so that the store's
// Initialize call reaches it.
FakeAds& InstallFakeAds() {
  auto fake = std::make_unique<FakeAds>();
  FakeAds& ref = *fake;
  sl::AdService::Use(std::move(fake));
  return ref;
}

TEST_F(StoreTest, EachPanelShowsItsModelAndTheActionThatFitsIt) {
  Store& hangar = OpenStore();
  ASSERT_EQ(hangar.panels().size(), Store::kRowCount);
  struct Expected {
    const char* name;
    const char* price;
    bool owned;
    const char* caption;
    sl::Color32 color;
  };
  const sl::Color32 red = CaptionColors::kRed, green = CaptionColors::kGreen, gold = CaptionColors::kGold;
  // The order is the panel order: one index picks the expected row, the panel and the place to
  // rest. Buy is red in the priced rows because this test sets no coins, while the video row needs
  // none and is green.
  const Expected rows[] = {
      {"Base", "", true, "Selected", green},        {"USA(watch video)", "", false, "Watch", green},
      {"USSR", "15 coins", false, "Buy", red},      {"Enterprise", "25 coins", false, "Buy", red},
      {"Voyager", "35 coins", false, "Buy", red},   {"StarBus", "40 coins", false, "Buy", red},
      {"Destroyer", "50 coins", false, "Buy", red}, {"UFO", "", true, "Select", gold},
      {"Prometheus", "", true, "Select", gold},     {"Fighter", "", true, "Select", gold},
  };
  for (int i = 0; i < 10; ++i) {
    const Expected& row = rows[i];
    SCOPED_TRACE(row.name);
    const sl::GameObject& panel = *hangar.panels()[i].background;
    const auto labels = panel.GetComponentsInChildren<sl::Text>();
    // An assertion that stops the test, since the next lines index the name as label 0 and the
    // price as label 1.
    ASSERT_GE(labels.size(), 2u);
    EXPECT_EQ(labels[0]->text, row.name);
    EXPECT_EQ(labels[1]->text, row.price);
    // Each panel shows the picture drawn for its own model.
    const auto& picture = panel.GetComponent<sl::Image>()->sprite;
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->name, row.name);

    // The buttons act for the panel the carousel rests on, so it has to rest on panel i before
    // their visibility and captions are read.
    RestOn(i);
    EXPECT_EQ(hangar.selectedPanID, i);
    EXPECT_EQ(Shown(kSelect), row.owned);
    EXPECT_EQ(Shown(kBuy), !row.owned);
    EXPECT_EQ(Shown(kTuning), row.owned);
    const sl::Text& caption = CaptionOf(row.owned ? kSelect : kBuy);
    EXPECT_EQ(caption.text, row.caption);
    EXPECT_EQ(caption.color, row.color);
  }
}

// Tries the edges of a price of 15: the exact sum leaves 0, one coin less is refused, a negative
// balance stays as it was, and 40 leaves 25.
TEST_F(StoreTest, BuyingTakesTheExactPriceAndNeverMoreThanTheBalance) {
  struct Case {
    int balance;
    bool bought;
    int after;
    const char* sound;
  };
  // USSR costs 15.
  const Case cases[] = {{15, true, 0, "buy"}, {14, false, 14, "fail"}, {-5, false, -5, "fail"}, {40, true, 25, "buy"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.balance);
    // Preferences outlast OpenStore, so without this the model bought with 15 coins would already
    // be owned in the case of 14.
    PlayerPrefs::DeleteKey("USSR");
    Store& hangar = OpenStore();
    // Written after the store has opened, so the green or red caption also shows that the balance
    // is not read just once at opening.
    PlayerPrefs::SetInt("Coins", c.balance);
    RestOn(Row("USSR"));
    EXPECT_EQ(CaptionOf(kBuy).color, c.bought ? CaptionColors::kGreen : CaptionColors::kRed);

    Click(kBuy);
    EXPECT_EQ(PlayerPrefs::HasKey("USSR"), c.bought);
    EXPECT_EQ(PlayerPrefs::GetInt("Coins"), c.after);
    EXPECT_EQ(Played(), Strings{c.sound});
    EXPECT_EQ(Shown(kSelect), c.bought);
    const auto labels = hangar.panels()[Row("USSR")].background->GetComponentsInChildren<sl::Text>();
    EXPECT_EQ(labels[1]->text, c.bought ? "" : "15 coins") << "an owned model has no price";

    // A model once bought is never charged for again.
    hangar.onBuyClick();
    // With 40 coins a second charge would leave 10 instead of 25. The refused cases hold too: 14
    // is still short of 15, so the repeated call changes nothing.
    EXPECT_EQ(PlayerPrefs::GetInt("Coins"), c.after);
  }
}

TEST_F(StoreTest, APurchaseBrokenOffBetweenItsWritesNeverTakesTheCoinsWithoutTheModel) {
  // The power goes after each statement of the purchase's saves in turn (a child process
  // killed there), until the purchase ends before the cut. USSR costs 15.
  const std::string path = folder.Join(PlayerPrefs::kFileName);
  int cutsKeepingTheModelOnly = 0;
  for (int cut = 1;; ++cut) {
    SCOPED_TRACE("cut after statement " + std::to_string(cut));
    // The loop has no end condition of its own. This bound stops it if the child never gets
    // through the purchase before being killed.
    ASSERT_LT(cut, 20);
    PlayerPrefs::DeleteKey("USSR");
    PlayerPrefs::SetInt("Coins", 40);
    OpenStore();
    RestOn(Row("USSR"));
    // The fork copies the opened store, already resting on USSR with 40 coins, so the child can
    // click at once. The parent makes no purchase itself and only inspects the file afterwards.
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      // An SQLite connection must not be carried across a fork, so the child opens the file anew
      // before it writes.
      PlayerPrefs::Open(path);  // a connection of the child's own
      int statements = 0;
      // Set after Open, so statements run while opening are not counted, and set in the child
      // alone, so the parent's own saves run uncut. SIGKILL cannot be caught: no destructor or
      // exit handler gets to tidy up the half-done purchase.
      sl::PrefsDatabase::afterStatementForTests = [&] {
        if (++statements == cut) ::raise(SIGKILL);
      };
      Click(kBuy);
      ::_exit(0);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);

    // What the next start finds.
    PlayerPrefs::Close();
    ASSERT_TRUE(PlayerPrefs::Open(path));
    const bool owned = PlayerPrefs::HasKey("USSR");
    const int coins = PlayerPrefs::GetInt("Coins");
    // Either nothing was paid, with or without the model, or 15 coins went and the model is there.
    // The one state ruled out at this balance is 25 coins without the model.
    EXPECT_TRUE(coins == 40 || (coins == 25 && owned))
        << "coins " << coins << ", model " << (owned ? "owned" : "not owned");
    // A normal exit means the purchase used fewer statements than the cut, so a larger cut would
    // not strike either and the loop can end. Here the free model allowed above is no longer
    // enough.
    if (WIFEXITED(status)) {
      EXPECT_TRUE(owned && coins == 25) << "the whole purchase, once it has ended";
      break;
    }
    ASSERT_TRUE(WIFSIGNALED(status));
    cutsKeepingTheModelOnly += owned && coins == 40;
  }
  // Were both values written in one save, or the coins first, no cut would leave the model owned
  // with all 40 coins. At least one such cut shows the order that protects the player.
  EXPECT_GE(cutsKeepingTheModelOnly, 1) << "the purchase is two saves, the model's first";
}

// The keys are written before the store opens, so this covers the labels as they are built, not as
// a purchase changes them. StarBus, left unowned, shows that prices still appear.
TEST_F(StoreTest, ModelsOwnedBeforeTheHangarOpensShowNoPrice) {
  PlayerPrefs::SetInt("Voyager", 1);
  PlayerPrefs::SetInt("USA(watch video)", 1);
  Store& hangar = OpenStore();
  for (const char* name : {"Voyager", "USA(watch video)"}) {
    const auto labels = hangar.panels()[Row(name)].background->GetComponentsInChildren<sl::Text>();
    EXPECT_EQ(labels[1]->text, "") << name;
  }
  const auto labels = hangar.panels()[Row("StarBus")].background->GetComponentsInChildren<sl::Text>();
  EXPECT_EQ(labels[1]->text, "40 coins");
}

TEST_F(StoreTest, SelectingAnOwnedModelMakesItTheNextRunsRocket) {
  Store& hangar = OpenStore();
  RestOn(Row("UFO"));
  Click(kSelect);
  EXPECT_EQ(PlayerPrefs::GetString("Selected"), "UFO");
  EXPECT_EQ(CaptionOf(kSelect).text, "Selected");
  EXPECT_EQ(Played(), Strings{"tap"});
  RestOn(Row("Base"));
  EXPECT_EQ(CaptionOf(kSelect).text, "Select");
  EXPECT_EQ(CaptionOf(kSelect).color, CaptionColors::kGold);

  // A model nobody owns cannot be selected, even by a tool calling the handler.
  RestOn(Row("Destroyer"));
  // The select button is hidden for a model that is not owned, so the handler is called directly
  // to show that it checks ownership itself.
  hangar.onSelectClick();
  EXPECT_EQ(PlayerPrefs::GetString("Selected"), "UFO");
}

TEST_F(StoreTest, TheHangarOpensOnTheSelectedModel) {
  struct Case {
    const char* selected;
    const char* shown;
  };
  // A stored name that matches no panel falls back to Base, the first row.
  const Case cases[] = {{"UFO", "UFO"}, {"StarBus", "StarBus"}, {"no such model", "Base"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.selected);
    for (const char* owned : {"Base", "UFO", "StarBus"}) PlayerPrefs::SetInt(owned, 1);  // not a first start
    PlayerPrefs::SetString("Selected", c.selected);
    Store& hangar = OpenStore();
    Steps(30);
    EXPECT_EQ(hangar.selectedPanID, Row(c.shown));
    EXPECT_NEAR(content().anchoredPosition.x, CentreOf(Row(c.shown)), 1.0f);
  }
}

TEST_F(StoreTest, ARefusedTapShakesThePriceAndBuzzesAndAPurchaseBurstsCoins) {
  PlayerPrefs::SetInt("Coins", 5);
  Store& hangar = OpenStore();
  auto& answers = *scene().FindObjectOfType<MenuAnswers>();
  RestOn(Row("StarBus"));
  // Held by reference, so later reads see the label move, while the rest position below is a copy
  // to compare with.
  const auto& price = *hangar.panels()[Row("StarBus")].background->GetComponentsInChildren<sl::Text>()[1]
                           ->GetComponent<sl::RectTransform>();
  const sl::Vector2 rest = price.anchoredPosition;
  const int64_t pulses = sl::Haptics::pulses();
  hangar.onBuyClick();
  EXPECT_EQ(sl::Haptics::pulses(), pulses + 1);
  Frames(3);
  EXPECT_TRUE(answers.shaking());
  EXPECT_NE(price.anchoredPosition, rest) << "the price shakes";
  Frames(40);
  EXPECT_FALSE(answers.shaking());
  EXPECT_EQ(price.anchoredPosition, rest) << "and comes back to rest";

  // The refused tap left StarBus unowned, so the same handler on the same panel now goes through:
  // 100 coins cover the price of 40.
  PlayerPrefs::SetInt("Coins", 100);
  hangar.onBuyClick();
  EXPECT_TRUE(PlayerPrefs::HasKey("StarBus"));
  EXPECT_TRUE(answers.bursting());
  Frames(60);
  EXPECT_FALSE(answers.bursting());
}

TEST_F(StoreTest, APurchasesCoinsBurstFromItsButtonInALandscapeWindowToo) {
  sl::Screen::Set(1280, 720);
  PlayerPrefs::SetInt("Coins", 100);
  Store& hangar = OpenStore();
  RestOn(Row("StarBus"));
  // Read before the purchase, because afterwards the select button is shown in place of this one.
  const sl::Vector2 buy = At("MenuCanvas/StorePanel/BuyButton").GetComponent<sl::RectTransform>()->CanvasRect().center();
  hangar.onBuyClick();
  ASSERT_TRUE(PlayerPrefs::HasKey("StarBus"));
  Frames(2);
  int shown = 0;
  for (sl::Image* coin : scene().Find("MenuCanvas/Answers")->GetComponentsInChildren<sl::Image>()) {
    if (coin->gameObject().name != "Coin") continue;
    ++shown;
    const sl::Vector2 at = coin->GetComponent<sl::RectTransform>()->CanvasRect().center();
    EXPECT_LT(glm::length(at - buy), 200.0f) << "a coin flies out of the button it was bought with";
  }
  // Without this the test would pass when no coin was found at all, as the distance is checked
  // only inside the loop.
  EXPECT_GT(shown, 0);
}

TEST_F(StoreTest, CarouselPicksTheNearestPanelAndTiesKeepTheLowerIndex) {
  Store& hangar = OpenStore();
  // A row to the right, one card width plus the gap apart.
  const float spacing = StorePanelUi::kCardWidth + static_cast<float>(hangar.panOffset);
  for (int i = 0; i < 10; ++i) EXPECT_FLOAT_EQ(CentreOf(i), -spacing * i);

  hangar.isScrolling = true;  // a finger holds it: no snapping moves it while we look
  // Halfway between panels 1 and 2, half a spacing from each, so the tie goes to 1. One unit
  // further left, panel 2 is the nearer.
  content().anchoredPosition.x = -spacing * 1.5f;
  hangar.FixedUpdate();
  EXPECT_EQ(hangar.selectedPanID, 1);
  content().anchoredPosition.x = -spacing * 1.5f - 1.0f;
  hangar.FixedUpdate();
  EXPECT_EQ(hangar.selectedPanID, 2);
  EXPECT_FLOAT_EQ(content().anchoredPosition.x, -spacing * 1.5f - 1.0f);
}

TEST_F(StoreTest, ReleasedCarouselSnapsAtFourHundredAndBelow) {
  Store& hangar = OpenStore();
  const float start = CentreOf(3) + 100.0f;
  struct Case {
    float velocity;
    bool snaps;
    bool inertiaAfter;
  };
  // The two limits differ by one value: a speed of 400 already snaps but keeps inertia, 399 snaps
  // and turns inertia off, and 401 does neither.
  const Case cases[] = {{400.0f, true, true}, {399.0f, true, false}, {401.0f, false, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.velocity);
    // Each case starts again 100 units to the right of panel 3, since the step before may have
    // moved the content and changed inertia. A snap therefore shows as a smaller x.
    content().anchoredPosition.x = start;
    carousel().velocity.x = c.velocity;
    carousel().inertia = true;
    hangar.isScrolling = false;
    hangar.FixedUpdate();
    EXPECT_EQ(content().anchoredPosition.x < start, c.snaps);
    EXPECT_EQ(carousel().inertia, c.inertiaAfter);
  }
}

TEST_F(StoreTest, DraggingPastTheEndsSpringsBackAndAFlickLandsOnAPanel) {
  Store& hangar = OpenStore();
  ASSERT_TRUE(sl::UiAutomation::Drag(carousel(), 300.0f, 0.2f));  // past the first panel
  Frames(12);  // released on the last of these
  Steps(1);
  EXPECT_FALSE(carousel().inertia) << "inertia is off at once beyond the first panel";
  Frames(120);
  EXPECT_NEAR(content().anchoredPosition.x, 0.0f, 1.0f);
  EXPECT_EQ(hangar.selectedPanID, 0);
  EXPECT_FALSE(hangar.isScrolling);

  // The drag takes about 15 frames and the rest are for coasting and snapping. Which panel it
  // reaches is left open: it must be past the first, with the content resting at its centre.
  ASSERT_TRUE(sl::UiAutomation::Drag(carousel(), -1000.0f, 0.25f));
  Frames(240);
  EXPECT_GT(hangar.selectedPanID, 0);
  EXPECT_NEAR(content().anchoredPosition.x, CentreOf(hangar.selectedPanID), 1.0f);
}

TEST_F(StoreTest, CoinsVideoPaysFifteenOnlyWhenWatchedToTheEnd) {
  struct Case {
    sl::ShowResult result;
    int coins;
    const char* log;
  };
  const Case cases[] = {{sl::ShowResult::Finished, 25, nullptr},
                        {sl::ShowResult::Skipped, 10, "warning: The player skipped the video - DO NOT REWARD!"},
                        {sl::ShowResult::Failed, 10, "error: Video failed to show"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.result));
    OpenStore();
    PlayerPrefs::SetInt("Coins", 10);
    sl::LocalAdService::Instance().SetNextResult(c.result);
    // Empties the log of what opening the store wrote, so the comparison below sees only the lines
    // from this video.
    sl::Log::TakeRecent();
    Click(kWatch);
    Frames(2);
    EXPECT_EQ(PlayerPrefs::GetInt("Coins"), c.coins);
    if (c.result == sl::ShowResult::Finished) {
      EXPECT_EQ(CaptionOf("MenuCanvas/StorePanel/CoinsLabel").text, "Coins: 25");
    }
    EXPECT_EQ(scene().FindObjectOfType<MenuAnswers>()->toastShown(),
              c.result == sl::ShowResult::Finished ? "+15 coins" : "");
    EXPECT_EQ(sl::Log::TakeRecent(), c.log ? Strings{c.log} : Strings{});
    EXPECT_TRUE(Played().empty()) << "the watch button has no tap of its own";
  }
}

TEST_F(StoreTest, VideosWaitForAReadyPlacementAtTheirOwnPace) {
  FakeAds& ads = InstallFakeAds();
  Store& hangar = OpenStore();
  EXPECT_EQ(ads.gameId, StaticPrefabs::gameID);

  Click(kWatch);  // checks now, then every half second
  // Drops the check made by the click itself. The next 60 frames are one second, which leaves
  // exactly the two half-second checks.
  ads.readyChecks = 0;
  Frames(60);
  EXPECT_EQ(ads.readyChecks, 2);
  ads.ready = true;
  Frames(30);
  ASSERT_EQ(ads.shown, 1);
  ads.finish(sl::ShowResult::Finished);
  EXPECT_EQ(PlayerPrefs::GetInt("Coins"), Store::kVideoReward);

  // The model video checks every frame, and unlocks the model it was started for even if
  // the carousel has moved on when the video closes.
  ads.ready = false;
  RestOn(Row("USA(watch video)"));
  Click(kBuy);
  EXPECT_EQ(Played(), Strings{"tap"});
  ads.readyChecks = 0;
  Frames(10);
  EXPECT_EQ(ads.readyChecks, 10);
  ads.ready = true;
  Frames(1);
  ASSERT_EQ(ads.shown, 2);
  // The carousel leaves the video's model before the callback runs. Unlocking whatever is selected
  // at that moment would give away USSR.
  RestOn(Row("USSR"));
  ads.finish(sl::ShowResult::Finished);
  EXPECT_TRUE(PlayerPrefs::HasKey("USA(watch video)"));
  EXPECT_FALSE(PlayerPrefs::HasKey("USSR"));
  EXPECT_EQ(hangar.selectedPanID, Row("USSR"));
}

TEST_F(StoreTest, WithoutShowableAdsTheVideoButtonsGiveNothing) {
  FakeAds& ads = InstallFakeAds();
  ads.ready = true;
  ads.showable = false;  // the placement holds something that is not a video
  OpenStore();
  Click(kWatch);
  Frames(60);
  EXPECT_EQ(ads.shown, 0);
  EXPECT_FALSE(PlayerPrefs::HasKey("Coins"));

  ads.supported = false;
  // Support is withdrawn with the store already open, so an unchanged count shows that the store
  // asks again at each click and stops before IsReady.
  const int checks = ads.readyChecks;
  RestOn(Row("USA(watch video)"));
  Click(kBuy);
  Click(kWatch);
  Frames(10);
  EXPECT_EQ(ads.readyChecks, checks) << "an unsupported service is never asked";
  EXPECT_EQ(Played(), Strings{"tap"});
  EXPECT_FALSE(PlayerPrefs::HasKey("USA(watch video)"));
}

TEST_F(StoreTest, OnlyOneStoreLivesAndANewVisitRecordsTheNewOne) {
  Store& first = OpenStore();
  EXPECT_EQ(&Store::Instance(), &first);
  sl::GameObject& intruder = scene().CreateObject("SecondStore");
  intruder.AddComponent<Store>();
  // One frame is enough for the second store to remove its object. Instance must still be the
  // first, so the newcomer may not register itself before it goes.
  Frames(1);
  EXPECT_EQ(scene().Find("SecondStore"), nullptr) << "a second store removes itself";
  EXPECT_EQ(&Store::Instance(), &first);

  // After a run the menu scene is new, and so is its store.
  Store& second = OpenStore();
  EXPECT_EQ(&Store::Instance(), &second);
  EXPECT_FALSE(second.duplicate());
  EXPECT_EQ(second.panels().size(), Store::kRowCount);
}

TEST_F(StoreTest, ArrowKeysTurnTheCarousel) {
  Store& hangar = OpenStore();
  sl::InputEvent key;
  key.type = sl::InputEvent::Type::KeyDown;
  key.key = sl::InputKey::Right;
  sl::Input::Feed(key);
  // The key stays down for two frames so that the press is seen before the release is fed. This
  // short press turns the carousel by one panel.
  Frames(2);
  key.type = sl::InputEvent::Type::KeyUp;
  sl::Input::Feed(key);
  Frames(120);
  EXPECT_EQ(hangar.selectedPanID, 1);
  EXPECT_NEAR(content().anchoredPosition.x, CentreOf(1), 1.0f);
}

}  // namespace
}  // namespace starlift::test
