// The booster shop panel: a scrolling row of booster cards, each with its stock,
// its stage marks, a buy button and an upgrade button.

#include <algorithm>

#include "content/menu_kit.h"
#include "content/menu_panels.h"
#include "content/menu_panels_kit.h"
#include "engine/core/objects.h"
#include "engine/ui/scrollbar.h"
#include "menus/booster_shop.h"
#include "menus/panel_services.h"
#include "menus/ui_booster_item.h"

namespace content::menu {
namespace {

using engine::GameObject;
using engine::TextAnchor;

// One mark per upgrade of the longest stat table of the catalog.
int StageMarks() {
  // Starting at 1 keeps the result from going below zero: a catalog without a single stat table
  // gives 0 marks. The first amount of a table is the value before any upgrade, so a table of 5
  // amounts means 4 upgrades and 4 marks.
  size_t stages = 1;
  // Only the first stat of each booster is measured. A booster with no stats is skipped, because
  // front() on an empty list is undefined.
  for (const data::BoosterData& booster : menus::Services().boosterDatabase().boosterData)
    if (!booster.stats.statInfo.empty()) stages = std::max(stages, booster.stats.statInfo.front().statAmounts.size());
  return static_cast<int>(stages) - 1;
}

engine::Button& PriceButton(GameObject& card, const std::string& name, float y, const engine::Color& tint,
                            const std::string& captionKey, engine::Text*& price) {
  GameObject& object =
      UiElement(card, name,
                {.anchorMin = {0, 0}, .anchorMax = {1, 0}, .pivot = {0.5f, 0}, .position = {0, y}, .size = {-32, 64}});
  engine::Image& plate = AddImage(object, "sprites/ui/button.png", tint, true);
  auto& button = object.AddComponent<engine::Button>();
  button.SetTargetGraphic(&plate);
  // The caption on the left half, the price centred on the right half.
  GameObject& caption = UiElement(object, "Caption",
                                  {.anchorMin = {0, 0}, .anchorMax = {0.5f, 1}, .position = {5, 0}, .size = {-18, 0}});
  FitCaption(LocalizedLabel(caption, captionKey, 20, Colors::kText));
  GameObject& amount = UiElement(object, "Price",
                                 {.anchorMin = {0.5f, 0}, .anchorMax = {1, 1}, .position = {-5, 0}, .size = {-18, 0}});
  price = CoinAndNumber(amount, "0", 22, Colors::kText).value;
  return button;
}

// Runs as the template's builder on the object of a card. It adds the rect and the row component
// first, then fills the row's fields with pointers to children of the same object, so those
// pointers are good for as long as the card itself.
void BuildBoosterCard(GameObject& o) {
  o.AddComponent<engine::RectTransform>().SetSizeDelta({250, 420});
  auto& row = o.AddComponent<menus::UIBoosterItem>();
  // The plate ignores the pointer, so a drag that starts on the card's background can reach the
  // viewport image behind it and scroll the list.
  Plate(o, Colors::kCardLight).SetRaycastTarget(false);

  GameObject& icon = UiElement(
      o, "Icon",
      {.anchorMin = {0.5f, 1}, .anchorMax = {0.5f, 1}, .pivot = {0.5f, 1}, .position = {0, -18}, .size = {110, 110}});
  row.iconImage = &AddImage(icon, "");
  row.iconImage->SetPreserveAspect(true);
  row.iconImage->SetRaycastTarget(false);
  GameObject& amount =
      UiElement(o, "Amount",
                {.anchorMin = {1, 1}, .anchorMax = {1, 1}, .pivot = {1, 1}, .position = {-12, -12}, .size = {80, 40}});
  Plate(amount, Colors::kPlate).SetRaycastTarget(false);
  row.amountText = &LabelChild(amount, "0X", 24, Colors::kGold);
  GameObject& name = UiElement(
      o, "Name",
      {.anchorMin = {0, 1}, .anchorMax = {1, 1}, .pivot = {0.5f, 1}, .position = {0, -136}, .size = {-20, 44}});
  row.itemNameText = &AddLabel(name, "", 25, Colors::kText);

  // The stage marks: a dim slot for every upgrade, lit up to the saved stage.
  const int kStageMarks = StageMarks();
  // The strip is as wide as its marks at 30 each. With no upgrades in the catalog it has no width
  // and the loop below adds nothing.
  GameObject& marks = UiElement(o, "Stages",
                                {.anchorMin = {0.5f, 1},
                                 .anchorMax = {0.5f, 1},
                                 .pivot = {0.5f, 1},
                                 .position = {0, -190},
                                 .size = {kStageMarks * 30.0f, 22}});
  for (int i = 0; i < kStageMarks; ++i) {
    // Centres the marks on the strip. With 4 marks the first lies at -0.5 * 3 * 30 = -45 and the
    // others at -15, 15 and 45.
    const engine::Vector2 at{-0.5f * (kStageMarks - 1) * 30.0f + 30.0f * static_cast<float>(i), 0};
    GameObject& slot = UiElement(marks, "Slot", {.position = at, .size = {22, 22}});
    AddImage(slot, "sprites/ui/circle.png", Colors::kPlate).SetRaycastTarget(false);
    GameObject& fill = UiElement(slot, "Fill", {.anchorMin = {0, 0}, .anchorMax = {1, 1}, .size = {-4, -4}});
    AddImage(fill, "sprites/ui/circle.png", Colors::kGold).SetRaycastTarget(false);
    // A fill starts hidden, leaving only the dim slot in view. The fills are stored from left to
    // right, so index 0 is the first upgrade.
    fill.SetActive(false);
    row.upgradeFillSlot.push_back(&fill);
  }

  engine::Text* buyPrice = nullptr;
  engine::Text* upgradePrice = nullptr;
  // The call sets buyPrice, so the pointer may be stored in the row only afterwards. The buy
  // button covers heights 96 to 160 of the card, 16 above the upgrade button at 16 to 80.
  engine::Button& buy = PriceButton(o, "BuyButton", 96, Colors::kGreen, "buy", buyPrice);
  // Shown once the upgrade button has gone at the top stage.
  GameObject& top =
      UiElement(o, "TopStage",
                {.anchorMin = {0, 0}, .anchorMax = {1, 0}, .pivot = {0.5f, 0}, .position = {0, 16}, .size = {-32, 64}});
  LocalizedLabel(top, "booster_max", 22, Colors::kMuted);
  // Takes exactly the rectangle of the TopStage label. That label is never hidden here; it is
  // built first so that this button covers it, and swapping the two would change which one is on
  // top.
  engine::Button& upgrade = PriceButton(o, "UpgradeButton", 16, Colors::kPurple, "booster_upgrade", upgradePrice);
  row.buyText = buyPrice;
  row.upgradePriceText = upgradePrice;
  row.upgradeButton = &upgrade;

  // Both handlers hold a Ref and test it at the click, so a row that is gone is skipped. A plain
  // captured pointer could not tell.
  engine::Ref<menus::UIBoosterItem> self(&row);
  buy.onClick.Add([self] {
    if (self) self->OnBuy();
  });
  upgrade.onClick.Add([self] {
    if (self) self->OnUpgrade();
  });
}

// The template is a function-local static, built at the first call. The shop keeps its address, so
// it has to outlive every panel that uses it.
const engine::ObjectTemplate& BoosterCardTemplate() {
  static const engine::ObjectTemplate card{"UIBoosterItem", BuildBoosterCard};
  return card;
}

}  // namespace

void BuildBoosterShopPanel(GameObject& canvas, menus::MenuManager& manager) {
  Modal modal = ModalPanel(canvas, "BoosterShopPanel", "menu_boosters", {1180, 620},
                           OnMenu(&menus::MenuManager::HideBoosterPanel));
  AddBalanceChip(modal);
  auto& shop = modal.panel->AddComponent<menus::BoosterShop>();
  shop.UIBoosterPrefab = &BoosterCardTemplate();
  ScrollList list = HorizontalList(
      *modal.card, {.anchorMin = {0, 0}, .anchorMax = {1, 1}, .position = {0, -14}, .size = {-48, -160}}, 20);
  shop.boosterPlace = list.content;
  shop.boosterScroll = list.scroll;

  GameObject& track = UiElement(
      *modal.card, "Scrollbar",
      {.anchorMin = {0, 0}, .anchorMax = {1, 0}, .pivot = {0.5f, 0}, .position = {0, 22}, .size = {-120, 14}});
  Plate(track, Colors::kPlate);
  GameObject& handle = UiElement(track, "Handle", {.anchorMin = {0, 0}, .anchorMax = {1, 1}, .size = {0, 0}});
  Plate(handle, Colors::kMuted);
  auto& bar = track.AddComponent<engine::Scrollbar>();
  bar.SetHandleRect(handle.GetComponent<engine::RectTransform>());
  bar.SetDirection(engine::ScrollbarDirection::LeftToRight);
  list.scroll->SetHorizontalScrollbar(&bar);

  manager.boosterShopPanel = &shop;
}

}  // namespace content::menu
