/*
 * Runs the shop panel where the chosen rocket model's four attributes are upgraded for coins.
 * SetStartParams has to run first: it takes the model from the Store, reads the tuning file into
 * fileLinesArr and loads the model's line into tsaver. The four click handlers all go through
 * Upgrade, which changes tsaver, saves the file and then takes the coins. indexCurLine remembers
 * which line belongs to the model, and canSave_ blocks writing until the file's state is known.
 * The table of attributes drives the labels, prices and values, so one routine serves all four.
 */
#include "frontend/Settings.h"

#include <algorithm>
#include <cmath>

#include "frontend/ButtonCaption.h"
#include "frontend/CaptionColors.h"
#include "frontend/MenuAnswers.h"
#include "frontend/MenuSound.h"
#include "frontend/Store.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Operations.h"
#include "platform/core/Scene.h"
#include "platform/files/Files.h"
#include "platform/render/Sprite.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "profile/Wallet.h"
#include "runsetup/TuningFile.h"

namespace starlift {

// One row of the attribute table. The member pointers say which fields of TuningSaver and Settings
// belong to the attribute. prices[n] buys the step from level n to n + 1, so there is one price
// fewer than values: speed at level 1 costs 30 and goes from 3.0 to 4.0.
struct Settings::Attribute {
  const char* key;
  const char* prefix;
  std::array<int, 3> prices;
  /// The attribute's value at levels 0 (the first-run value) to 3.
  std::array<float, 4> values;
  float TuningSaver::*value;
  int TuningSaver::*level;
  sl::Ref<sl::Text> Settings::*label;
  sl::Ref<sl::Button> Settings::*button;
};

namespace {

using Attribute = Settings::Attribute;

const Attribute kSpeed{"speed", "Speed: ", {15, 30, 45}, {2.0f, 3.0f, 4.0f, 5.0f},
                       &TuningSaver::speed, &TuningSaver::levelSpeed, &Settings::speedText,
                       &Settings::btnSpeed};
// The one attribute whose value falls as its level rises: a better rocket burns less.
const Attribute kFuel{"fuel", "Fuel Consumption: ", {20, 40, 65}, {1.0f, 0.85f, 0.6f, 0.4f},
                      &TuningSaver::fuelConsumptionSpeed, &TuningSaver::levelFuel,
                      &Settings::fuelText, &Settings::btnFuel};
const Attribute kControl{"control", "Control: ", {5, 10, 20}, {1.0f, 1.2f, 1.4f, 1.6f},
                         &TuningSaver::control, &TuningSaver::levelControl,
                         &Settings::controlText, &Settings::btnControl};
const Attribute kResource{"resource", "Resource Time: ", {5, 7, 10}, {1.0f, 1.5f, 2.0f, 3.0f},
                          &TuningSaver::resourceTime, &TuningSaver::levelResource,
                          &Settings::resourceText, &Settings::btnResource};
// In the order the shop shows and prices them.
const Attribute* const kAttributes[] = {&kSpeed, &kFuel, &kControl, &kResource};

const char* const kFileName = TuningFile::kFileName;

}  // namespace

// Fuel (index 1) at level 2 gives value 0.6, next 0.4 and price 65. At the top level there is no
// next step, so next repeats the value and the price is 0, which also keeps both lookups inside
// their arrays. An index outside the table returns a default Standing.
Settings::Standing Settings::StandingOf(int index) const {
  Standing s;
  if (index < 0 || index >= kAttributeCount) return s;
  const Attribute& a = *kAttributes[index];
  s.level = std::clamp(tsaver.*(a.level), 0, kMaxLevel);
  s.value = a.values[static_cast<size_t>(s.level)];
  s.next = s.level < kMaxLevel ? a.values[static_cast<size_t>(s.level + 1)] : s.value;
  s.price = s.level < kMaxLevel ? a.prices[static_cast<size_t>(s.level)] : 0;
  return s;
}

// Copies the table's prices into costs under each attribute's key. ShowPrice and Upgrade both look
// prices up there, so the caption and the charge agree.
Settings::Settings() {
  for (const Attribute* a : kAttributes) costs[a->key] = a->prices;
}

void Settings::Reflect(sl::FieldVisitor& v) {
  SL_FIELD(buySound);
  SL_FIELD(failSound);
  SL_FIELD(tapSound);
  SL_FIELD(rocketImgPanel);
  SL_FIELD(textCoins);
  SL_FIELD(speedText);
  SL_FIELD(fuelText);
  SL_FIELD(controlText);
  SL_FIELD(resourceText);
  SL_FIELD(btnSpeed);
  SL_FIELD(btnFuel);
  SL_FIELD(btnControl);
  SL_FIELD(btnResource);
  v.Visit("tsaver.name", tsaver.name);
  v.Visit("tsaver.speed", tsaver.speed);
  v.Visit("tsaver.levelSpeed", tsaver.levelSpeed);
  v.Visit("tsaver.fuelConsumptionSpeed", tsaver.fuelConsumptionSpeed);
  v.Visit("tsaver.levelFuel", tsaver.levelFuel);
  v.Visit("tsaver.control", tsaver.control);
  v.Visit("tsaver.levelControl", tsaver.levelControl);
  v.Visit("tsaver.resourceTime", tsaver.resourceTime);
  v.Visit("tsaver.levelResource", tsaver.levelResource);
  SL_FIELD(currentRocketIdx);
  SL_FIELD(storeScript);
  SL_FIELD(path);
  sl::VisitList(v, "fileLinesArr", fileLinesArr);
  SL_FIELD(indexCurLine);
  // Gives each price a field name such as "costs[speed][0]". The loop binds by reference, so the
  // visitor gets the stored price and not a copy.
  for (auto& [key, prices] : costs)
    for (size_t i = 0; i < prices.size(); ++i)
      v.Visit(("costs[" + key + "][" + std::to_string(i) + "]").c_str(), prices[i]);
}

void Settings::RegisterOperations() {
  using Op = sl::Operations;
  Op::Register<Settings>("SetStartParams", &Settings::SetStartParams);
  Op::Register<Settings>("ShowCoins", &Settings::ShowCoins);
  Op::Register<Settings>("ShowSettings", &Settings::ShowSettings);
  Op::Register<Settings>("ShowPrice", &Settings::ShowPrice);
  Op::Register<Settings>("onSpeedClick", &Settings::onSpeedClick);
  Op::Register<Settings>("onFuelClick", &Settings::onFuelClick);
  Op::Register<Settings>("onControlClick", &Settings::onControlClick);
  Op::Register<Settings>("onResourceClick", &Settings::onResourceClick);
  Op::Register<Settings>("onBackClick", &Settings::onBackClick);
  // Buy and GetLevelSymbol take an argument, so their lambdas check the JSON themselves: anything
  // but a list of one whole number throws before the method is called.
  Op::RegisterFn(Settings::kTypeName, "Buy", [](sl::Component& c, const Op::Json& args) {
    if (!args.is_array() || args.size() != 1 || !args[0].is_number_integer())
      throw std::invalid_argument("expects one whole-number price");
    return Op::Json(static_cast<Settings&>(c).Buy(args[0].get<int>()));
  });
  Op::RegisterFn(Settings::kTypeName, "SaveSettings", [](sl::Component& c, const Op::Json&) {
    return Op::Json(static_cast<Settings&>(c).SaveSettings());
  });
  Op::RegisterFn(Settings::kTypeName, "GetLevelSymbol", [](sl::Component&, const Op::Json& args) {
    if (!args.is_array() || args.size() != 1 || !args[0].is_number_integer())
      throw std::invalid_argument("expects one whole-number level");
    return Op::Json(GetLevelSymbol(args[0].get<int>()));
  });
}

void Settings::SetStartParams() {
  MenuSound::Play(tapSound);
  ShowCoins();
  sl::GameObject* storeObject = scene().FindWithTag("Store");
  storeScript = sl::Ref<Store>(storeObject ? storeObject->GetComponent<Store>() : nullptr);
  // Everything kept from the previous opening is dropped before the first early return, so one
  // model's record cannot be saved under another. canSave_ stays false on the returns below for a
  // missing model or an unreadable file.
  tsaver = TuningSaver{};
  canSave_ = false;
  fileLinesArr.clear();
  indexCurLine = 0;

  Store* store = storeScript.Get();
  currentRocketIdx = store != nullptr ? store->selectedPanID : 0;
  std::string model;
  if (store != nullptr && currentRocketIdx >= 0 &&
      currentRocketIdx < static_cast<int>(store->names.size()))
    model = store->names[currentRocketIdx];
  if (store != nullptr && rocketImgPanel) {
    auto* image = rocketImgPanel->GetComponent<sl::Image>();
    if (image != nullptr)
      image->sprite = currentRocketIdx >= 0 && currentRocketIdx < static_cast<int>(store->images.size())
                          ? store->images[currentRocketIdx]
                          : nullptr;
  }
  path = TuningFile::Path();
  if (model.empty()) {
    sl::Log::Warning("Tuning shop: no store model to tune; nothing will be saved");
    ShowSettings();
    return;
  }

  auto read = TuningFile::ReadLines();
  using Status = sl::Files::ReadLinesResult::Status;
  if (read.status == Status::Read) {
    fileLinesArr = std::move(read.lines);
  } else if (read.status == Status::Missing) {
    // The menu writes the file at start; should it be gone, a save writes a whole new one.
    fileLinesArr = TuningFile::FirstRunLines();
  } else {
    // Writing now would replace the other models' lines, or cannot work at all (a folder
    // in the file's place). The file is left as it is.
    sl::Log::Warning("Tuning shop: " + read.problem + "; \"" + model +
                     "\" shows untuned and upgrades are refused");
    tsaver = TuningSaver::FirstRun(model);
    ShowSettings();
    return;
  }
  // Reached when the file was read and also when it is missing, since the first-run lines then
  // stand in for its content.
  canSave_ = true;

  const auto index = TuningFile::FindLine(fileLinesArr, model);
  if (!index) {
    sl::Log::Warning(std::string("Tuning shop: ") + kFileName + " has no line for \"" + model +
                     "\"; it starts untuned and a save adds its line");
    // One past the last line, which SaveSettings takes as "append". With 3 lines the index is 3;
    // the first save adds a fourth line there and later saves replace it.
    indexCurLine = static_cast<int>(fileLinesArr.size());
    tsaver = TuningSaver::FirstRun(model);
  } else {
    indexCurLine = static_cast<int>(*index);
    if (auto parsed = TuningFile::Parse(fileLinesArr[*index])) {
      tsaver = *parsed;
      Mend(model);
    } else {
      sl::Log::Warning(std::string("Tuning shop: line ") + std::to_string(*index + 1) + " of " +
                       kFileName + " is not a record; \"" + model +
                       "\" starts untuned and a save rewrites that line");
      tsaver = TuningSaver::FirstRun(model);
    }
  }
  ShowSettings();
}

// Repairs a parsed record in memory. Speed at level 5 becomes level 3 with value 5.0; a level
// within range whose value is not finite keeps the level and takes the table's value. A finite
// value at a valid level is left alone, even if it differs from the table. The level is clamped
// before it is used as an index.
void Settings::Mend(const std::string& modelName) {
  if (tsaver.name.empty()) tsaver.name = modelName;
  for (const Attribute* a : kAttributes) {
    int& level = tsaver.*(a->level);
    float& value = tsaver.*(a->value);
    if (level >= 0 && level <= kMaxLevel && std::isfinite(value)) continue;
    sl::Log::Warning("Tuning shop: \"" + modelName + "\" has " + a->key + " level " +
                     std::to_string(level) + " (value " + std::to_string(value) +
                     "); it is shown and saved at level " +
                     std::to_string(std::clamp(level, 0, kMaxLevel)));
    level = std::clamp(level, 0, kMaxLevel);
    value = a->values[level];
  }
}

void Settings::ShowCoins() {
  if (sl::Text* label = textCoins.Get()) label->text = Wallet::Caption();
}

std::string Settings::GetLevelSymbol(int lvl) {
  switch (lvl) {
    case 1: return "-";
    case 2: return "--";
    case 3: return "---";
    default: return "";
  }
}

void Settings::ShowSettings() {
  for (const Attribute* a : kAttributes) {
    sl::Text* label = (this->*(a->label)).Get();
    if (label == nullptr) continue;
    const int level = tsaver.*(a->level);
    label->text = std::string(a->prefix) + (level > 0 ? GetLevelSymbol(level) : "");
  }
}

// Works in two passes: the first sets the caption colour, or "max" at the top level, and the
// second writes the price of the next step, such as "40c" for fuel at level 1.
void Settings::ShowPrice() {
  for (const Attribute* a : kAttributes) {
    const sl::Button* button = (this->*(a->button)).Get();
    const int level = tsaver.*(a->level);
    if (level < kMaxLevel) CheckAvailability(button, costs[a->key][std::max(level, 0)]);
    else SetMaxLvlText(button);
  }
  for (const Attribute* a : kAttributes) {
    const int level = tsaver.*(a->level);
    if (level < 0 || level >= kMaxLevel) continue;
    if (sl::Text* caption = ButtonCaption::Of((this->*(a->button)).Get()))
      caption->text = std::to_string(costs[a->key][level]) + "c";
  }
}

// A balance equal to the price is enough, so it shows green.
void Settings::CheckAvailability(const sl::Button* btn, int price) {
  ButtonCaption::SetColor(btn, Wallet::Balance() < price ? CaptionColors::kRed : CaptionColors::kGreen);
}

void Settings::SetMaxLvlText(const sl::Button* btn) { ButtonCaption::Set(btn, "max", CaptionColors::kGold); }

void Settings::onSpeedClick() { Upgrade(kSpeed); }
void Settings::onFuelClick() { Upgrade(kFuel); }
void Settings::onControlClick() { Upgrade(kControl); }
void Settings::onResourceClick() { Upgrade(kResource); }

void Settings::Upgrade(const Attribute& attribute) {
  // A reference into tsaver, so writing it changes the record and restoring tsaver restores it
  // too. That is why the current level is copied before the change.
  int& level = tsaver.*(attribute.level);
  if (level >= kMaxLevel) return;  // "max": no sound, nothing spent
  const int current = std::max(level, 0);
  const int price = costs[attribute.key][current];
  // The balance is checked here, ahead of Buy, because the file is written before the payment;
  // without this check an upgrade the player cannot afford would already be saved.
  if (!Wallet::CanPay(price) || !canSave_) {
    if (!canSave_) sl::Log::Warning("Tuning shop: upgrades are refused while the tuning file cannot be saved");
    MenuSound::Play(failSound);
    if (sl::Button* button = (this->*(attribute.button)).Get()) MenuAnswers::Refused(*button);
    ShowSettings();
    return;
  }
  // The upgrade reaches the file before the coins leave the balance: a kill in between
  // leaves the player the upgrade and the coins, never the coins gone and no upgrade.
  const TuningSaver before = tsaver;
  level = current + 1;
  tsaver.*(attribute.value) = attribute.values[level];
  if (!SaveSettings()) {
    // Puts back level and value together, so the panel does not show an upgrade that the file
    // lacks, and no coins are taken.
    tsaver = before;
    MenuSound::Play(failSound);
  } else if (Buy(price)) {
    if (sl::Button* button = (this->*(attribute.button)).Get()) MenuAnswers::Bought(*button);
  }
  ShowSettings();
}

// Takes the coins and gives the sound, but changes no attribute; Upgrade does that before calling
// it.
bool Settings::Buy(int price) {
  if (!Wallet::Pay(price)) {
    MenuSound::Play(failSound);
    return false;
  }
  ShowCoins();
  MenuSound::Play(buySound);
  return true;
}

// Writes the whole file again with just this model's line changed. The change is made on a copy,
// and fileLinesArr takes it over only after the write succeeds, so memory keeps matching the last
// content read or written. If appending fails, indexCurLine still points one past the end and the
// next save appends again.
bool Settings::SaveSettings() {
  if (!canSave_) {
    sl::Log::Warning(std::string("Tuning shop: ") + kFileName + " was not read; nothing saved");
    return false;
  }
  std::vector<std::string> lines = fileLinesArr;
  const std::string line = TuningFile::Serialize(tsaver);
  if (indexCurLine >= 0 && indexCurLine < static_cast<int>(lines.size())) {
    lines[indexCurLine] = line;
  } else {
    indexCurLine = static_cast<int>(lines.size());
    lines.push_back(line);
  }
  if (!sl::Files::WriteAllLines(path, lines)) return false;  // the file layer logged why
  fileLinesArr = std::move(lines);
  return true;
}

void Settings::onBackClick() {
  MenuSound::Play(tapSound);
  // Saves even when nothing was bought, so a mended record or a model that had no line reaches the
  // file. The panel closes whether or not the save succeeds.
  SaveSettings();
  gameObject().SetActive(false);
}

}  // namespace starlift
