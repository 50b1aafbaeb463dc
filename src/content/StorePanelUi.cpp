/*
 * Builds the store panel and hands the Store what it works with. Build makes the labels and a
 * carousel view, puts the Store on the ScrollRect's content object, then fills its references with
 * the card template, sounds, labels and buttons. Clicks and drags go back to the Store through
 * handlers wired near the end. The placements given on creation serve a tall window, while
 * PlaceWide and Wide add a second set for a wide one, so moving a widget usually means changing
 * both.
 */
#include "content/StorePanelUi.h"

#include "content/ButtonWiring.h"
#include "content/GameSounds.h"
#include "content/MenuSounds.h"
#include "content/Widgets.h"
#include "frontend/Store.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Resources.h"
#include "platform/ui/ScrollRect.h"

namespace starlift {

namespace {
using sl::TextAlign;
using sl::Vector2;
using W = Widgets;

constexpr sl::Color32 kActionColor{24, 32, 70, 245};
constexpr sl::Color32 kVideoColor{92, 52, 156, 240};
constexpr sl::Color32 kBackdrop{6, 9, 26, 255};
}  // namespace

// Built on the first call and kept in the resource registry under kCardTemplate; later calls
// return that same object, so a change made to it reaches its later users too.
sl::GameObject& StorePanelUi::CardTemplate() {
  if (sl::GameObject* existing = sl::Resources::Load(kCardTemplate)) return *existing;
  sl::GameObject& card = sl::Resources::CreateTemplate(kCardTemplate, "RocketCard");
  card.AddComponent<sl::RectTransform>().Place(Vector2(0.5f), Vector2(0.0f), Vector2(kCardWidth, kCardHeight));
  // The picture is the card: the model on its hangar background. It also takes the finger
  // that drags the carousel.
  card.AddComponent<sl::Image>().cornerRadius = 40.0f;
  W::Label(card, "Name", "", 64.0f, TextAlign::MiddleCenter, Vector2(0.5f, 1.0f), Vector2(0.0f, -118.0f),
           Vector2(600.0f, 84.0f), true);
  sl::Text& price = W::Label(card, "Price", "", 48.0f, TextAlign::MiddleCenter, Vector2(0.5f, 1.0f),
                             Vector2(0.0f, -44.0f), Vector2(600.0f, 66.0f), true);
  price.color = W::kAccent;
  return card;
}

StorePanelUi::Parts StorePanelUi::Build(sl::GameObject& canvas) {
  Parts parts;
  sl::Image& backdrop = W::Backdrop(canvas, "StorePanel", kBackdrop);
  sl::GameObject& panel = backdrop.gameObject();
  parts.panel = &panel;

  sl::Text& coins = W::Label(panel, "CoinsLabel", "Coins: 0", 54.0f, TextAlign::UpperLeft, Vector2(0.0f),
                             Vector2(W::kEdge), Vector2(560.0f, 76.0f), true);
  sl::Text& title = W::Label(panel, "Title", "Hangar", 84.0f, TextAlign::MiddleCenter, Vector2(0.5f, 0.0f),
                             Vector2(0.0f, 150.0f), Vector2(900.0f, 110.0f), true);

  // The carousel: a view the width of the screen whose content is the store itself (a
  // landscape window shows more of the models on either side).
  sl::Image& viewFace = W::Panel(panel, "Carousel", Vector2(0.5f, 0.0f), Vector2(0.0f, 290.0f),
                                 Vector2(0.0f, 960.0f), {0, 0, 0, 0});
  sl::GameObject& view = viewFace.gameObject();
  auto& viewRect = *view.GetComponent<sl::RectTransform>();
  // Panel gave the view a single anchor. Spreading the anchors from 0 to 1 with a size delta of 0
  // in x makes it as wide as its parent, while the height stays 960.
  viewRect.anchorMin = Vector2(0.0f, 0.0f);
  viewRect.anchorMax = Vector2(1.0f, 0.0f);
  // A wide window shows the cards smaller, over a view wide enough for any phone on its side.
  viewRect.PlaceWide(Vector2(0.5f), Vector2(0.0f, 506.0f - 540.0f), Vector2(3600.0f, 960.0f), 0.7f);
  auto& scroll = view.AddComponent<sl::ScrollRect>();
  scroll.horizontal = true;
  scroll.vertical = false;
  // The content rect is just one card in size, not the length of the whole row, so dragging must
  // not be clamped to its bounds.
  scroll.movementType = sl::ScrollRect::MovementType::Unrestricted;
  sl::GameObject& content = view.CreateChild("Hangar");
  content.tag = "Store";
  auto& contentRect = content.AddComponent<sl::RectTransform>();
  contentRect.Place(Vector2(0.5f), Vector2(0.0f), Vector2(kCardWidth, kCardHeight));
  scroll.content = sl::Ref<sl::RectTransform>(contentRect);

  auto& store = content.AddComponent<Store>();
  parts.store = &store;
  store.panPrefab = sl::Ref<sl::GameObject>(CardTemplate());
  store.scrollRect = sl::Ref<sl::ScrollRect>(scroll);
  store.textCoins = sl::Ref<sl::Text>(coins);
  store.tapSound = sl::Ref<sl::AudioSource>(MenuSounds::Attach(panel, GameSounds::kTap));
  store.buySound = sl::Ref<sl::AudioSource>(MenuSounds::Attach(panel, MenuSounds::kBuy));
  store.failSound = sl::Ref<sl::AudioSource>(MenuSounds::Attach(panel, MenuSounds::kFail));
  store.scrollSound = sl::Ref<sl::AudioSource>(MenuSounds::Attach(panel, GameSounds::kTap));

  sl::Button& buy = W::MakeButton(panel, "BuyButton", "Buy", Vector2(0.5f, 0.0f), Vector2(-130.0f, 1290.0f),
                                  Vector2(520.0f, 150.0f), kActionColor);
  sl::Button& select = W::MakeButton(panel, "SelectButton", "Select", Vector2(0.5f, 0.0f),
                                     Vector2(-130.0f, 1290.0f), Vector2(520.0f, 150.0f), kActionColor);
  sl::Button& tuning = W::MakeButton(panel, "TuningButton", "Tune", Vector2(0.5f, 0.0f), Vector2(280.0f, 1290.0f),
                                     Vector2(240.0f, 150.0f), W::kButtonColor);
  sl::Button& video = W::MakeButton(panel, "WatchVideoButton", "Watch a video: +15 coins", Vector2(0.5f, 0.0f),
                                    Vector2(0.0f, 1480.0f), Vector2(860.0f, 140.0f), kVideoColor);
  sl::Button& back = W::MakeButton(panel, "BackButton", "Back", Vector2(0.5f, 1.0f), Vector2(0.0f, -W::kEdge),
                                   Vector2(420.0f, 140.0f), W::kButtonColor);
  // A wide window: one row of actions under the carousel, Back at its right end.
  W::Wide(title, Vector2(960.0f, 103.0f), Vector2(600.0f, 110.0f));
  // Centres are measured from the top left of a 1920 by 1080 frame. At 0.85 the video button spans
  // 48 to 779, Buy 809 to 1251, Tune 1281 to 1485 and Back 1515 to 1872: 30 units between
  // neighbours and 48 at both ends.
  W::Wide(video, Vector2(413.5f, 955.0f), 0.85f);
  W::Wide(buy, Vector2(1030.0f, 955.0f), 0.85f);
  W::Wide(select, Vector2(1030.0f, 955.0f), 0.85f);
  W::Wide(tuning, Vector2(1383.0f, 955.0f), 0.85f);
  W::Wide(back, Vector2(1693.5f, 955.0f), 0.85f);
  // Comes after the panel's children are made and have their wide placements: a child without one
  // gets a copy of its present placement.
  W::CentreColumn(panel);
  // Buy and Select occupy the same spot, so one of them has to start hidden.
  buy.gameObject().SetActive(false);
  store.btnBuy = sl::Ref<sl::Button>(buy);
  store.btnSelect = sl::Ref<sl::Button>(select);
  store.btnTuning = sl::Ref<sl::Button>(tuning);
  // Tune gets no click handler here; the button is handed back in Parts.
  parts.tuningButton = &tuning;
  parts.backButton = &back;

  ButtonWiring::OnClick(buy, store, &Store::onBuyClick);
  ButtonWiring::OnClick(select, store, &Store::onSelectClick);
  ButtonWiring::OnClick(video, store, &Store::onWatchVideoClick);
  ButtonWiring::OnClick(back, store, &Store::onBackClick);
  ButtonWiring::OnClickDo(back, panel, [](sl::GameObject& p) { p.SetActive(false); });
  // Both drag handlers hold a Ref and check it, so an event that finds no Store is ignored.
  scroll.onBeginDrag.Add([ref = sl::Ref<Store>(store)] {
    if (Store* s = ref.Get()) s->Scrolling(true);
  });
  scroll.onEndDrag.Add([ref = sl::Ref<Store>(store)] {
    if (Store* s = ref.Get()) s->Scrolling(false);
  });

  panel.SetActive(false);
  return parts;
}

}  // namespace starlift
