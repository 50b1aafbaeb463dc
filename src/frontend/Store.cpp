/*
 * Builds a row of model panels from one template, keeps the nearest one centred, and lets the
 * player buy, earn by video or select the model there. Start loads the pictures, Paint lays out
 * the row and ShowSelected moves to the saved choice. From then on FixedUpdate sets selectedPanID,
 * and the button handlers act on that panel through Current(). Ownership lives in PlayerPrefs as a
 * key equal to the model's name, so purchases, video rewards and the button states all meet there.
 */
#include "frontend/Store.h"

#include <algorithm>
#include <cstdio>
#include <cmath>
#include <limits>

#include "frontend/ButtonCaption.h"
#include "frontend/CaptionColors.h"
#include "frontend/MenuAnswers.h"
#include "frontend/MenuSound.h"
#include "platform/ads/PlacementContent.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Operations.h"
#include "platform/core/Resources.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/render/Sprite.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Text.h"
#include "profile/PrefKeys.h"
#include "profile/Wallet.h"
#include "runsetup/StaticPrefabs.h"

namespace starlift {

namespace {

// s = 3t² − 2t³ with t clamped to 0..1.
float SmoothStep(float from, float to, float t) {
  // Callers pass speed * dt, which can exceed 1. Unclamped, t = 2 would give s = 4 * (3 - 4) = -4
  // and throw the value away from its target.
  t = std::clamp(t, 0.0f, 1.0f);
  // Each step starts from the current value, so t = 0.1 gives s = 0.01 * 2.8 = 0.028 and covers
  // 2.8% of the gap still left: an ease-out, not a fixed-length animation.
  const float s = t * t * (3.0f - 2.0f * t);
  return from + (to - from) * s;
}

// Panels shrink with their distance from the centre, between half and full size.
float TargetScale(float distance, float scaleOffset, int32_t panOffset) {
  if (!(distance > 0.0f)) return 1.0f;  // at the centre (or a broken distance)
  // Equals scaleOffset * panOffset / distance. With scaleOffset 1 and panOffset 50, a distance of
  // 50 gives 1, 80 gives 0.625, and 100 or more stays at the floor of 0.5.
  const float s = scaleOffset * (1.0f / (distance / static_cast<float>(panOffset)));
  // Must come before the clamp: std::clamp hands a NaN back unchanged, and it would then stick in
  // the panel's scale.
  if (std::isnan(s)) return 0.5f;
  return std::clamp(s, 0.5f, 1.0f);
}

void SetVisible(const sl::Ref<sl::Button>& button, bool visible) {
  if (sl::Button* b = button.Get()) b->gameObject().SetActive(visible);
}

}  // namespace

// The lists are parallel: index i is one model's name, cost and type, and the pictures, panels and
// positions built later use the same index.
Store::Store()
    : names(kRowNames.begin(), kRowNames.end()),
      costs(kRowCosts.begin(), kRowCosts.end()),
      types(kRowTypes.begin(), kRowTypes.end()) {}

void Store::Reflect(sl::FieldVisitor& v) {
  SL_FIELD(dontDestroy);
  sl::VisitList(v, "names", names);
  sl::VisitList(v, "costs", costs);
  // Types are visited element by element through an int, so this loop can change values but not
  // the length of the list.
  for (size_t i = 0; i < types.size(); ++i) {
    int type = static_cast<int>(types[i]);
    v.Visit(("types[" + std::to_string(i) + "]").c_str(), type);
    // The visitor may have written any int; clamping to 0..2 before the cast turns a 7 into 2.
    types[i] = static_cast<ModelType>(std::clamp(type, 0, 2));
  }
  for (size_t i = 0; i < images.size(); ++i)
    v.VisitAsset(("images[" + std::to_string(i) + "]").c_str(), images[i].get());
  SL_FIELD(textCoins);
  SL_FIELD(btnBuy);
  SL_FIELD(btnSelect);
  SL_FIELD(btnTuning);
  SL_FIELD(panOffset);
  SL_FIELD(isScrolling);
  SL_FIELD(snapSpeed);
  SL_FIELD(scaleOffset);
  SL_FIELD(scaleSpeed);
  SL_FIELD(buySound);
  SL_FIELD(failSound);
  SL_FIELD(scrollSound);
  SL_FIELD(tapSound);
  SL_FIELD(panPrefab);
  SL_FIELD(scrollRect);
  for (size_t i = 0; i < instPans.size(); ++i) {
    const std::string item = "instPans[" + std::to_string(i) + "].";
    Rockets& r = instPans[i];
    v.Visit((item + "background").c_str(), r.background);
    int type = static_cast<int>(r.type);
    v.Visit((item + "type").c_str(), type);
    r.type = static_cast<ModelType>(std::clamp(type, 0, 2));
    v.Visit((item + "name").c_str(), r.name);
    v.Visit((item + "cost").c_str(), r.cost);
    v.VisitAsset((item + "img").c_str(), r.img.get());
  }
  sl::VisitList(v, "pansPos", pansPos);
  SL_FIELD(contentRect);
  SL_FIELD(contentVector);
  sl::VisitList(v, "panScale", panScale);
  SL_FIELD(panCount);
  SL_FIELD(selectedPanID);
}

void Store::RegisterOperations() {
  using Op = sl::Operations;
  Op::Register<Store, bool>("Scrolling", &Store::Scrolling);
  Op::Register<Store, int>("Step", &Store::Step);
  Op::Register<Store>("ShowCoins", &Store::ShowCoins);
  Op::Register<Store>("CheckBuy", &Store::CheckBuy);
  Op::Register<Store>("SetSelect", &Store::SetSelect);
  Op::Register<Store>("SetSelected", &Store::SetSelected);
  Op::Register<Store>("onBuyClick", &Store::onBuyClick);
  Op::Register<Store>("onSelectClick", &Store::onSelectClick);
  Op::Register<Store>("onBackClick", &Store::onBackClick);
  Op::Register<Store>("onWatchVideoClick", &Store::onWatchVideoClick);
  Op::Register<Store, sl::ShowResult>("HandleCoinsShowResult", &Store::HandleCoinsShowResult);
  Op::Register<Store, sl::ShowResult>("HandleModelShowResult", &Store::HandleModelShowResult);
}

// The order matters: Paint hands out the loaded pictures, and ShowSelected needs the positions
// Paint computes. A duplicate store stops first, so it builds no second row.
void Store::Start() {
  if (duplicate()) return;
  sl::AdService& ads = sl::AdService::Current();
  if (ads.IsSupported()) ads.Initialize(StaticPrefabs::gameID, StaticPrefabs::testMode);
  ShowCoins();
  images = sl::Resources::LoadAll<sl::Sprite>("Sprites");
  Paint();
  ShowSelected();
}

// Ownership or the saved choice may have changed while the object was disabled, so both are read
// again. Before Paint has filled instPans the loop has nothing to visit.
void Store::OnEnable() {
  for (const Rockets& rocket : instPans) ShowPriceLine(rocket);
  ShowSelected();
}

// Jumps straight to the saved model without easing. It does nothing until there is one position
// per panel, or when the saved name is not in the list.
void Store::ShowSelected() {
  sl::RectTransform* content = contentRect.Get();
  if (content == nullptr || panCount <= 0 || pansPos.size() != static_cast<size_t>(panCount)) return;
  const std::string selected = sl::PlayerPrefs::GetString(PrefKeys::kSelected);
  const auto at = std::find(names.begin(), names.end(), selected);
  if (at == names.end()) return;
  selectedPanID = static_cast<int32_t>(at - names.begin());
  if (selectedPanID >= panCount) return;
  contentVector.x = pansPos[selectedPanID].x;
  content->anchoredPosition.x = contentVector.x;
  // Speed left over from an earlier glide would carry the row off the panel just centred.
  if (sl::ScrollRect* view = scrollRect.Get()) view->velocity = sl::Vector2(0.0f);
}

// Lays the panels out from left to right and records for each the content x that centres it.
void Store::Paint() {
  panCount = static_cast<int32_t>(names.size());
  panScale.assign(panCount, sl::Vector2(0.0f));
  pansPos.assign(panCount, sl::Vector2(0.0f));
  contentRect = sl::Ref<sl::RectTransform>(GetComponent<sl::RectTransform>());
  instPans.assign(panCount, Rockets{});

  const sl::GameObject* prefab = panPrefab.Get();
  if (prefab == nullptr) {
    sl::Log::Error("Store: no panel template; the hangar stays empty");
    // Back to a consistent empty state: the methods that index the row return early on panCount 0
    // or a null Current().
    panCount = 0;
    panScale.clear();
    pansPos.clear();
    instPans.clear();
    return;
  }
  if (images.size() < names.size())
    sl::Log::Warning("Store: " + std::to_string(images.size()) + " pictures for " +
                     std::to_string(names.size()) + " models; the others show no picture");
  const float width = sl::RectTransform::FrameOf(prefab).size.x;

  for (int32_t i = 0; i < panCount; ++i) {
    sl::GameObject& panel = scene().Instantiate(*prefab, &gameObject());
    Rockets& rocket = instPans[i];
    rocket.background = sl::Ref<sl::GameObject>(panel);
    rocket.name = names[i];
    // A short cost or type list falls back to cost 0 and CoinsType; ShowPriceLine then leaves the
    // price blank, as it wants a cost of at least 1.
    rocket.cost = i < static_cast<int32_t>(costs.size()) ? costs[i] : 0;
    rocket.type = i < static_cast<int32_t>(types.size()) ? types[i] : CoinsType;
    rocket.img = static_cast<size_t>(i) < images.size() ? images[i] : nullptr;

    // The order of the template's text children counts: the first is the name, the second the
    // price that ShowPriceLine and onBuyClick look up.
    const auto labels = panel.GetComponentsInChildren<sl::Text>();
    if (!labels.empty()) labels[0]->text = rocket.name;
    ShowPriceLine(rocket);
    if (auto* image = panel.GetComponentInChildren<sl::Image>()) image->sprite = rocket.img;

    auto* rect = panel.GetComponent<sl::RectTransform>();
    // Panel 0 keeps the template's place and a recorded position of zero; each later one stands a
    // width plus panOffset after its neighbour. With width 300, panOffset 50 and the first at 0,
    // they stand at 0, 350 and 700.
    if (i >= 1 && rect != nullptr) {
      const sl::GameObject* previous = instPans[i - 1].background.Get();
      const auto* previousRect = previous ? previous->GetComponent<sl::RectTransform>() : nullptr;
      const float previousX = previousRect ? previousRect->localPosition().x : 0.0f;
      const sl::Vector2 position(previousX + width + static_cast<float>(panOffset),
                                 rect->localPosition().y);
      rect->SetLocalPosition(position);
      // Negated because the content moves left to bring a panel on the right to the centre: the
      // panel at 350 is centred when the content is at -350.
      pansPos[i] = -position;
    }
  }
}

void Store::ShowPriceLine(const Rockets& rocket) {
  const sl::GameObject* panel = rocket.background.Get();
  if (panel == nullptr) return;
  const auto labels = panel->GetComponentsInChildren<sl::Text>();
  if (labels.size() < 2) return;
  // An owned model has nothing left to pay.
  const bool forSale = rocket.type == CoinsType && rocket.cost >= 1 && !IsOwned(rocket);
  labels[1]->text = forSale ? std::to_string(rocket.cost) + " coins" : std::string();
}

// One step of the carousel: find the nearest panel, ease all scales, then, once the row is slow
// and not being dragged, ease it onto that panel and refresh the buttons.
void Store::FixedUpdate() {
  sl::RectTransform* content = contentRect.Get();
  sl::ScrollRect* view = scrollRect.Get();
  if (duplicate() || content == nullptr || panCount <= 0) return;
  const float dt = sl::Time::fixedDeltaTime;
  const float x = content->anchoredPosition.x;

  // Positions fall as the index rises, so front() is the largest x and back() the smallest; this
  // catches a row at or beyond either end.
  if (!isScrolling && view != nullptr && (x >= pansPos.front().x || x <= pansPos.back().x))
    view->inertia = false;

  float best = std::numeric_limits<float>::max();
  for (int32_t i = 0; i < panCount; ++i) {
    const float d = std::abs(x - pansPos[i].x);
    if (d < best) {  // ties keep the lower index
      selectedPanID = i;
      best = d;
    }
    sl::GameObject* panel = instPans[i].background.Get();
    if (panel == nullptr) continue;
    const float target = TargetScale(d, scaleOffset, panOffset);
    const sl::Vector3 current = panel->transform().localScale;
    panScale[i].x = SmoothStep(current.x, target, scaleSpeed * dt);
    panScale[i].y = SmoothStep(current.y, target, scaleSpeed * dt);
    panel->transform().localScale = sl::Vector3(panScale[i].x, panScale[i].y, 0.0f);
  }
  // Follows the nearest panel even during a drag, unlike the buy and select buttons, which change
  // only while snapping.
  if (sl::Button* tuning = btnTuning.Get()) tuning->gameObject().SetActive(IsOwned(instPans[selectedPanID]));

  // Without a scroll view the speed counts as 0, so the row still snaps whenever it is not being
  // dragged.
  const float speed = view != nullptr ? std::abs(view->velocity.x) : 0.0f;
  if (speed < kSnapVelocity && !isScrolling && view != nullptr) view->inertia = false;
  if (speed <= kSnapVelocity && !isScrolling) {
    contentVector.x = SmoothStep(x, pansPos[selectedPanID].x, snapSpeed * dt);
    content->anchoredPosition = sl::Vector2(contentVector.x, contentVector.y);
    // The plain caption goes first, as CheckBuy only ever changes it to "Selected" for the chosen
    // model; without this the word would linger on the next owned panel.
    SetSelect();
    CheckBuy();
  }
}

// Inertia comes back on for both values, since FixedUpdate switches it off at the row's ends and
// at snapping speed; a released drag needs it to glide.
void Store::Scrolling(bool scroll) {
  isScrolling = scroll;
  if (sl::ScrollRect* view = scrollRect.Get()) view->inertia = true;
}

// Moves one panel along; only the sign of direction counts, and a step past either end does
// nothing. The row is only pushed beyond halfway, and FixedUpdate's snap finishes the move.
void Store::Step(int direction) {
  sl::ScrollRect* view = scrollRect.Get();
  sl::RectTransform* content = contentRect.Get();
  if (view == nullptr || content == nullptr || panCount <= 0 || direction == 0) return;
  const int32_t from = std::clamp(selectedPanID, 0, panCount - 1);
  const int32_t to = std::clamp(from + (direction > 0 ? 1 : -1), 0, panCount - 1);
  if (to == from) return;
  const float gap = pansPos[to].x - pansPos[from].x;
  const float keep = std::clamp(view->decelerationRate, 0.0f, 1.0f);
  // At 0 the logarithm below is infinite, and at 1 the glide would never slow down. For a gap of
  // -350 the jump lands at -192.5, which is 157.5 from the new panel and 192.5 from the old.
  if (keep <= 0.0f || keep >= 1.0f) {
    // No glide to ride: jump past the halfway point and let the snap finish.
    content->anchoredPosition.x = pansPos[from].x + gap * 0.55f;
    return;
  }
  // A nudge first: resting on an end panel, the glide would count as past the row's end
  // and lose its inertia at once. A glide from v slows to the snapping speed after
  // (v - kSnapVelocity) / -ln(keep) units.
  content->anchoredPosition.x = pansPos[from].x + gap * 0.05f;
  // Half the gap plus the 5% nudge makes 55%, just past the midpoint. For a gap of -350 and keep
  // 0.135 (-ln about 2), the glide is 175 and needs about 350 above kSnapVelocity; copysign then
  // points it along the gap.
  const float glide = std::abs(gap) * 0.5f;
  view->inertia = true;
  view->velocity.x = std::copysign(kSnapVelocity + glide * -std::log(keep), gap);
}

void Store::ShowCoins() {
  if (sl::Text* label = textCoins.Get()) label->text = Wallet::Caption();
}

// selectedPanID can be set from outside through Reflect or point beyond an empty row, so callers
// get nullptr here and must check for it.
const Store::Rockets* Store::Current() const {
  if (selectedPanID < 0 || selectedPanID >= static_cast<int32_t>(instPans.size())) return nullptr;
  return &instPans[selectedPanID];
}

// The key's presence decides, not its value: a stored 0 would count as owned too.
bool Store::IsOwned(const Rockets& rocket) const {
  return rocket.type == OwnedType || sl::PlayerPrefs::HasKey(rocket.name);
}

// Buy and select share one state, so exactly one of them is asked to show.
void Store::ShowBuyButton(bool buyVisible) {
  SetVisible(btnBuy, buyVisible);
  SetVisible(btnSelect, !buyVisible);
}

// Runs on every snapping step, so the buy caption's colour follows the balance without a separate
// refresh.
void Store::CheckBuy() {
  const Rockets* rocket = Current();
  if (rocket == nullptr) return;
  if (IsOwned(*rocket)) {
    ShowBuyButton(false);
    if (sl::PlayerPrefs::HasKey(PrefKeys::kSelected) &&
        sl::PlayerPrefs::GetString(PrefKeys::kSelected) == rocket->name)
      SetSelected();
    return;
  }
  if (rocket->type == CoinsType)
    ButtonCaption::Set(btnBuy.Get(), "Buy",
                       Wallet::CanPay(rocket->cost) ? CaptionColors::kGreen : CaptionColors::kRed);
  else
    ButtonCaption::Set(btnBuy.Get(), "Watch", CaptionColors::kGreen);
  ShowBuyButton(true);
}

void Store::SetSelect() { ButtonCaption::Set(btnSelect.Get(), "Select", CaptionColors::kGold); }

void Store::SetSelected() { ButtonCaption::Set(btnSelect.Get(), "Selected", CaptionColors::kGreen); }

void Store::onBuyClick() {
  const Rockets* rocket = Current();
  // Owned models are never sold again, so a stray press cannot take coins for nothing.
  if (rocket == nullptr || IsOwned(*rocket)) return;
  if (rocket->type == CoinsType) {
    if (!Wallet::CanPay(rocket->cost)) {
      MenuSound::Play(failSound);
      // The price that cannot be paid shakes.
      const sl::GameObject* panel = rocket->background.Get();
      // A missing panel yields an empty list, so the shake is skipped while the fail sound has
      // already played.
      const auto labels = panel ? panel->GetComponentsInChildren<sl::Text>() : std::vector<sl::Text*>{};
      if (labels.size() > 1) MenuAnswers::Refused(*labels[1]);
      return;
    }
    // The model first: a kill between the two writes leaves the player the model and the
    // coins, never the coins gone and no model.
    sl::PlayerPrefs::SetInt(rocket->name, 1);
    Wallet::Pay(rocket->cost);
    // The coin label, buttons and price line are refreshed here at once, as the row may be moving
    // and CheckBuy runs only while it snaps.
    ShowCoins();
    ShowBuyButton(false);
    ShowPriceLine(*rocket);
    MenuSound::Play(buySound);
    if (sl::Button* buy = btnBuy.Get()) MenuAnswers::Bought(*buy);
  } else if (rocket->type == AdsType) {
    MenuSound::Play(tapSound);
    if (sl::AdService::Current().IsSupported()) {
      // Remembered before the routine starts, because the wait and the video leave time for
      // another panel to become current.
      videoModel = rocket->name;
      StartRoutine(ShowVideoForModel());
    }
  }
}

void Store::onSelectClick() {
  const Rockets* rocket = Current();
  if (rocket == nullptr) return;
  if (!IsOwned(*rocket)) {
    // Only reachable from tools: the select button shows for owned models only.
    MenuSound::Play(failSound);
    return;
  }
  MenuSound::Play(tapSound);
  // The name is stored, not the index, so the choice survives a reordering of the list;
  // ShowSelected looks it up by name.
  sl::PlayerPrefs::SetString(PrefKeys::kSelected, rocket->name);
  SetSelected();
}

void Store::onBackClick() { MenuSound::Play(tapSound); }

void Store::onWatchVideoClick() {
  if (sl::AdService::Current().IsSupported()) StartRoutine(ShowVideoForCoins());
}

sl::Routine Store::ShowVideoForCoins() {
  return ShowVideoWhenReady(&Store::HandleCoinsShowResult, 0.5f);
}

sl::Routine Store::ShowVideoForModel() { return ShowVideoWhenReady(&Store::HandleModelShowResult, 0.0f); }

// Polls until the placement is ready, with no limit on the wait, then shows the video once and
// ends. A retry time of 0 checks every frame, 0.5 twice a second.
sl::Routine Store::ShowVideoWhenReady(void (Store::*onResult)(sl::ShowResult), float retrySeconds) {
  const sl::Ref<Store> self(this);
  while (true) {
    sl::AdService& ads = sl::AdService::Current();
    const std::string& placement = StaticPrefabs::placementRewardVidioID;
    if (ads.IsReady(placement)) {
      const auto content = std::dynamic_pointer_cast<sl::ShowAdPlacementContent>(
          ads.GetPlacementContent(placement));
      // Content of another kind fails the cast and leaves a null pointer; the routine then ends
      // with no video and no result.
      if (content)
        ads.Show(*content, [self, onResult](sl::ShowResult result) {
          // The result can arrive after the store is gone with its scene; the Ref then gives null
          // and the result is dropped.
          if (Store* store = self.Get()) (store->*onResult)(result);
        });
      co_return;
    }
    if (retrySeconds > 0.0f) co_await sl::WaitSeconds{retrySeconds};
    else co_await sl::NextFrame{};
  }
}

// Only a finished video earns the reward; a skipped or failed one is logged and gives false.
bool Store::Rewarded(sl::ShowResult result) {
  switch (result) {
    case sl::ShowResult::Finished: return true;
    case sl::ShowResult::Skipped: sl::Log::Warning(kSkippedLine); break;
    case sl::ShowResult::Failed: sl::Log::Error(kFailedLine); break;
  }
  return false;
}

void Store::HandleCoinsShowResult(sl::ShowResult result) {
  if (!Rewarded(result)) return;
  Wallet::Add(kVideoReward);
  ShowCoins();
  // Large enough for any int: sign, digits, the words around them and the terminator take at most
  // 19 characters.
  char toast[32];
  std::snprintf(toast, sizeof toast, "+%d coins", kVideoReward);
  MenuAnswers::Toast(scene(), toast);
}

void Store::HandleModelShowResult(sl::ShowResult result) {
  if (!Rewarded(result)) return;
  // The model the video was for; the carousel may have drifted while it played.
  std::string model = videoModel;
  // No video was started from the buy button, as when the handler is called by name; the model at
  // the centre is used instead.
  if (model.empty())
    if (const Rockets* rocket = Current()) model = rocket->name;
  if (model.empty()) return;
  // Writing the key is what grants the model; the lines after it only bring the display up to
  // date.
  sl::PlayerPrefs::SetInt(model, 1);
  for (const Rockets& each : instPans)
    if (each.name == model) ShowPriceLine(each);
  // The buttons belong to the centred panel, so they switch only if the row still rests on the
  // rewarded model.
  const Rockets* rocket = Current();
  if (rocket != nullptr && rocket->name == model) ShowBuyButton(false);
}

}  // namespace starlift
