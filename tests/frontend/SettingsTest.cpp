// The tuning shop: prices, captions and level marks, upgrades written to the model's line
// of "settings.JSON" and nowhere else, and a shop that copes with a damaged file.
#include <gtest/gtest.h>

#include <filesystem>

#include "frontend/CaptionColors.h"
#include "frontend/TuningRowDetails.h"
#include "platform/files/Files.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/ui/Image.h"
#include "runsetup/TuningFile.h"
#include "MenuFixture.h"

namespace starlift::test {
namespace {

using sl::PlayerPrefs;
using Strings = std::vector<std::string>;

// Buys upgrades in the tuning shop and compares three views of the result: the captions on the
// panel, the Settings component's tsaver and the lines of the settings file in the test's own
// folder. OpenShopOn goes through the hangar to the chosen model, waits a frame for the captions
// and empties the sound list. An upgrade is written when it is bought, and Back writes the line
// again, so tests can read the file right after either click. Coins live in PlayerPrefs and are
// set by the tests before buying.
class SettingsTest : public MenuFixture {
 protected:
  static constexpr const char* kSpeed = "MenuCanvas/TuningPanel/SpeedRow/UpgradeButton";
  static constexpr const char* kFuel = "MenuCanvas/TuningPanel/FuelRow/UpgradeButton";
  static constexpr const char* kControl = "MenuCanvas/TuningPanel/ControlRow/UpgradeButton";
  static constexpr const char* kResource = "MenuCanvas/TuningPanel/ResourceRow/UpgradeButton";

  /// The hangar on `model`, then its tuning button; one frame for the captions.
  Settings& OpenShopOn(const std::string& model) {
    OpenStore();
    PlayerPrefs::SetInt(model, 1);
    RestOn(Row(model));
    Click(kTuning);
    Frames(1);
    // Drops the sounds of the clicks that led here, so a test's first comparison holds only its
    // own.
    Played();
    return shop();
  }
  std::string Path() const { return folder.Join("settings.JSON"); }
  Strings Lines() const { return sl::Files::ReadAllLines(Path()); }
  // Meant for lines that have to be readable; one that cannot be parsed has no value to hand over.
  static TuningSaver Record(const std::string& line) { return TuningFile::Parse(line).value(); }
  static std::string Label(const char* row) {
    return CaptionOf(std::string("MenuCanvas/TuningPanel/") + row + "Row/Label").text;
  }
};

TEST_F(SettingsTest, UntunedModelShowsPlainLabelsAndTheFirstPrices) {
  // At level 0 no mark follows the colon and space; each level bought adds one dash.
  OpenShopOn("Base");
  EXPECT_EQ(Label("Speed"), "Speed: ");
  EXPECT_EQ(Label("Fuel"), "Fuel Consumption: ");
  EXPECT_EQ(Label("Control"), "Control: ");
  EXPECT_EQ(Label("Resource"), "Resource Time: ");
  const std::pair<const char*, const char*> captions[] = {{kSpeed, "15c"}, {kFuel, "20c"}, {kControl, "5c"}, {kResource, "5c"}};
  for (auto [button, text] : captions) EXPECT_EQ(CaptionOf(button).text, text) << button;

  // The colours follow the balance from frame to frame.
  EXPECT_EQ(CaptionOf(kControl).color, CaptionColors::kRed);
  PlayerPrefs::SetInt("Coins", 5);
  Frames(1);
  EXPECT_EQ(CaptionOf(kControl).color, CaptionColors::kGreen);
  EXPECT_EQ(CaptionOf(kSpeed).color, CaptionColors::kRed);
}

TEST_F(SettingsTest, AnUpgradeRewritesOnlyTheModelsLine) {
  OpenMenu();
  // Read before the shop is opened, so a change made by merely opening it would be noticed as
  // well.
  const Strings before = Lines();
  PlayerPrefs::SetInt("Coins", 15);  // exactly the price
  Settings& tuning = OpenShopOn("Voyager");
  Click(kSpeed);
  Frames(1);

  EXPECT_EQ(PlayerPrefs::GetInt("Coins"), 0);
  EXPECT_EQ(tuning.tsaver.levelSpeed, 1);
  EXPECT_EQ(tuning.tsaver.speed, 3.0f);
  EXPECT_EQ(Label("Speed"), "Speed: -");
  EXPECT_EQ(CaptionOf(kSpeed).text, "30c");
  // The purchase used up the last coin, so the next price of 30 cannot be paid.
  EXPECT_EQ(CaptionOf(kSpeed).color, CaptionColors::kRed);
  EXPECT_EQ(Played(), Strings{"buy"});

  const Strings after = Lines();
  // Has to hold before the loop, which uses one index for both lists.
  ASSERT_EQ(after.size(), before.size());
  const size_t voyager = *TuningFile::FindLine(after, "Voyager");
  for (size_t i = 0; i < after.size(); ++i)
    if (i != voyager) {
      EXPECT_EQ(after[i], before[i]) << "line " << i;
    }
  EXPECT_EQ(Record(after[voyager]).levelSpeed, 1);
  EXPECT_EQ(Record(after[voyager]).speed, 3.0f);
}

TEST_F(SettingsTest, EachAttributeClimbsThreeLevelsToMax) {
  struct Ladder {
    const char* button;
    const char* row;
    const char* prefix;
    // Lets the test call the handler itself once the top level is reached.
    void (Settings::*click)();
    int prices[3];
    // The attribute's value after each upgrade; the last one is compared with the record at the
    // top level.
    float values[3];
    const char* next[4];  // the row's line under the label, at levels 0 to 3
  };
  const Ladder ladders[] = {
      {kSpeed, "Speed", "Speed: ", &Settings::onSpeedClick, {15, 30, 45}, {3.0f, 4.0f, 5.0f},
       {"2 → 3", "3 → 4", "4 → 5", "5 · max"}},
      {kFuel, "Fuel", "Fuel Consumption: ", &Settings::onFuelClick, {20, 40, 65}, {0.85f, 0.6f, 0.4f},
       {"1 → 0.85", "0.85 → 0.6", "0.6 → 0.4", "0.4 · max"}},
      {kControl, "Control", "Control: ", &Settings::onControlClick, {5, 10, 20}, {1.2f, 1.4f, 1.6f},
       {"1 → 1.2", "1.2 → 1.4", "1.4 → 1.6", "1.6 · max"}},
      {kResource, "Resource", "Resource Time: ", &Settings::onResourceClick, {5, 7, 10}, {1.5f, 2.0f, 3.0f},
       {"1 → 1.5", "1.5 → 2", "2 → 3", "3 · max"}},
  };
  const char* marks[] = {"-", "--", "---"};
  for (const Ladder& ladder : ladders) {
    SCOPED_TRACE(ladder.row);
    // Filled up again for each ladder. The upgrades stay on Base, but each ladder raises a
    // different attribute, so its own level still starts at 0.
    PlayerPrefs::SetInt("Coins", 1000);
    Settings& tuning = OpenShopOn("Base");
    int coins = 1000;
    // Beside the label: the bar filled to the level and what the next upgrade gives.
    auto expectDetails = [&](int level) {
      const std::string row = std::string("MenuCanvas/TuningPanel/") + ladder.row + "Row/";
      EXPECT_EQ(CaptionOf(row + "Next").text, ladder.next[level]) << "level " << level;
      // Counts the segments in the filled colour, so level 2 needs exactly two of the three.
      int filled = 0;
      for (const char* segment : {"Level1", "Level2", "Level3"})
        filled += At(row + segment).GetComponent<sl::Image>()->color == TuningRowDetails::kFilled ? 1 : 0;
      EXPECT_EQ(filled, level);
    };
    for (int level = 0; level < 3; ++level) {
      expectDetails(level);
      EXPECT_EQ(CaptionOf(ladder.button).text, std::to_string(ladder.prices[level]) + "c");
      Click(ladder.button);
      Frames(1);
      // The expected balance is kept apart from the stored one; for Speed it goes 1000, 985, 955,
      // 910.
      coins -= ladder.prices[level];
      EXPECT_EQ(PlayerPrefs::GetInt("Coins"), coins);
      EXPECT_EQ(Label(ladder.row), std::string(ladder.prefix) + marks[level]);
      // Base has the first line. Reading it from disk after each click shows that an upgrade is
      // saved at once and does not wait for Back.
      const TuningSaver saved = Record(Lines()[0]);
      EXPECT_EQ(saved, tuning.tsaver);
    }
    const TuningSaver top = tuning.tsaver;
    expectDetails(3);
    EXPECT_EQ(CaptionOf(ladder.button).text, "max");
    EXPECT_EQ(CaptionOf(ladder.button).color, CaptionColors::kGold);
    // Picks the field that belongs to the row. One side is made a std::string because comparing
    // two C strings with == would compare their addresses.
    const float topValue = ladder.row == std::string("Speed") ? top.speed
                           : ladder.row == std::string("Fuel") ? top.fuelConsumptionSpeed
                           : ladder.row == std::string("Control") ? top.control : top.resourceTime;
    EXPECT_EQ(topValue, ladder.values[2]);
    // Clears the purchase sounds, so the empty list expected below speaks only for the call at the
    // top level.
    Played();
    (tuning.*ladder.click)();  // at max: nothing, not even a sound
    EXPECT_EQ(PlayerPrefs::GetInt("Coins"), coins);
    EXPECT_EQ(tuning.tsaver, top);
    EXPECT_TRUE(Played().empty());
  }
}

TEST_F(SettingsTest, EveryCoinLabelShowsTheStoredBalanceAfterAPurchase) {
  OpenMenu();
  // Exactly the price of the first Speed upgrade, so the balance drops to 0 and an outdated label
  // would stand out.
  PlayerPrefs::SetInt("Coins", 15);
  OpenShopOn("Voyager");
  EXPECT_EQ(CaptionOf("MenuCanvas/TuningPanel/CoinsLabel").text, "Coins: 15");
  Click(kSpeed);
  Frames(1);
  EXPECT_EQ(CaptionOf("MenuCanvas/TuningPanel/CoinsLabel").text, "Coins: 0");
  // Back in the hangar and in the menu behind it, the same balance.
  Click("MenuCanvas/TuningPanel/BackButton");
  Frames(1);
  EXPECT_EQ(CaptionOf("MenuCanvas/StorePanel/CoinsLabel").text, "Coins: 0");
  EXPECT_EQ(CaptionOf("MenuCanvas/CoinsLabel").text, "Coins: 0");
  // However the balance changes, every label follows it on the next frame.
  PlayerPrefs::SetInt("Coins", 40);
  // The balance was changed without any click, so the labels have to read it again by themselves.
  Frames(1);
  for (const char* label : {"MenuCanvas/CoinsLabel", "MenuCanvas/StorePanel/CoinsLabel"})
    EXPECT_EQ(CaptionOf(label).text, "Coins: 40") << label;
}

TEST_F(SettingsTest, TooFewCoinsChangeNothing) {
  // One coin short of the first Speed price of 15.
  PlayerPrefs::SetInt("Coins", 14);
  Settings& tuning = OpenShopOn("Base");
  // Kept as raw bytes, so even a rewrite with the same values but another layout would be noticed.
  const std::string file = sl::test::TempFolder::ReadBytes(Path());
  Click(kSpeed);
  EXPECT_EQ(Played(), Strings{"fail"});
  EXPECT_EQ(PlayerPrefs::GetInt("Coins"), 14);
  EXPECT_EQ(tuning.tsaver.levelSpeed, 0);
  EXPECT_EQ(sl::test::TempFolder::ReadBytes(Path()), file);
}

TEST_F(SettingsTest, BackSavesTheSameLineAndClosesThePanel) {
  OpenShopOn("UFO");
  const std::string file = sl::test::TempFolder::ReadBytes(Path());
  Click("MenuCanvas/TuningPanel/BackButton");
  EXPECT_EQ(Played(), Strings{"tap"});
  EXPECT_FALSE(Shown("MenuCanvas/TuningPanel"));
  EXPECT_TRUE(Shown(kStorePanel));
  // Saving an unchanged record has to give back the same bytes, including the order of the lines.
  EXPECT_EQ(sl::test::TempFolder::ReadBytes(Path()), file);
}

TEST_F(SettingsTest, ADamagedLineIsMendedInItsPlaceAndTheOthersAreKept) {
  struct Case {
    const char* what;
    std::string line;  // Voyager's line as damaged; empty: the line is missing
    TuningSaver shown;
    TuningSaver saved;  // after Back
  };
  // What the third case should become: level 7 is cut to 3 and its speed of 9.5 becomes 5, the
  // value of that level. Fuel level -2 rises to 0 with the first-run value, and Control at level 2
  // with 1.4 is valid and stays.
  TuningSaver outOfRange = TuningSaver::FirstRun("Voyager");
  outOfRange.levelSpeed = 3;
  outOfRange.speed = 5.0f;
  outOfRange.control = 1.4f;
  outOfRange.levelControl = 2;
  const Case cases[] = {
      {"missing", "", TuningSaver::FirstRun("Voyager"), TuningSaver::FirstRun("Voyager")},
      {"unreadable", R"({"name":"Voyager","speed":)", TuningSaver::FirstRun("Voyager"),
       TuningSaver::FirstRun("Voyager")},
      {"levels outside 0..3",
       R"({"name":"Voyager","speed":9.5,"levelSpeed":7,"fuelConsumptionSpeed":1.0,"levelFuel":-2,"control":1.4,"levelControl":2,"resourceTime":1.0,"levelResource":0})",
       outOfRange, outOfRange},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    OpenMenu();
    // Each case starts from ten intact lines, so damage from the case before does not carry over.
    Strings damaged = TuningFile::FirstRunLines();
    const size_t voyager = *TuningFile::FindLine(damaged, "Voyager");
    if (c.line.empty()) damaged.erase(damaged.begin() + voyager);
    else damaged[voyager] = c.line;
    ASSERT_TRUE(sl::Files::WriteAllLines(Path(), damaged));

    Settings& tuning = OpenShopOn("Voyager");
    // The mended values show as soon as the shop opens, before anything is saved.
    EXPECT_EQ(tuning.tsaver, c.shown);
    Click("MenuCanvas/TuningPanel/BackButton");

    const Strings after = Lines();
    ASSERT_EQ(after.size(), 10u);
    const size_t at = c.line.empty() ? 9 : voyager;  // a missing line is added at the end
    EXPECT_EQ(Record(after[at]), c.saved);
    // With the line missing, damaged holds only nine entries. Index 9 is then the one skipped, so
    // damaged[i] stays in range.
    for (size_t i = 0; i < after.size(); ++i)
      if (i != at) {
        EXPECT_EQ(after[i], damaged[i]) << "line " << i;
      }
  }
}

TEST_F(SettingsTest, AFileThatCannotBeWrittenRefusesUpgradesAndKeepsTheCoins) {
  OpenMenu();
  std::filesystem::remove(Path());
  std::filesystem::create_directory(Path());  // neither readable nor replaceable as a file
  PlayerPrefs::SetInt("Coins", 100);
  Settings& tuning = OpenShopOn("Base");
  EXPECT_EQ(tuning.tsaver, TuningSaver::FirstRun("Base"));
  Click(kSpeed);
  // The save fails, so the purchase is refused as a whole: the coins and the level stay as they
  // were.
  EXPECT_EQ(Played(), Strings{"fail"});
  EXPECT_EQ(PlayerPrefs::GetInt("Coins"), 100);
  EXPECT_EQ(tuning.tsaver.levelSpeed, 0);

  // A file gone since the menu started is written whole again by the first save.
  std::filesystem::remove(Path());
  // Opened again after the directory is gone, so the shop starts from a path where nothing exists.
  OpenShopOn("Base");
  Click(kSpeed);
  const Strings lines = Lines();
  ASSERT_EQ(lines.size(), 10u);
  EXPECT_EQ(Record(lines[0]).levelSpeed, 1);
  // Only the second click was paid for: 100 - 15 = 85.
  EXPECT_EQ(PlayerPrefs::GetInt("Coins"), 85);
  // The other nine models get their first-run lines, although only Base was upgraded.
  for (size_t i = 1; i < lines.size(); ++i) EXPECT_EQ(lines[i], TuningFile::FirstRunLines()[i]);
}

}  // namespace
}  // namespace starlift::test
