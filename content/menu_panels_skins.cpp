// The skin shop: a row of skin tiles above the showcase snake and the way back; the
// menu's skin panel and the "Skins" scene show it.

#include "content/menu_kit.h"
#include "content/menu_panels.h"
#include "content/menu_panels_kit.h"
#include "engine/core/objects.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/scale_to_fit.h"
#include "menus/shop_controller.h"
#include "menus/shop_item_controller.h"

namespace content::menu {
namespace {

using engine::GameObject;
using engine::TextAnchor;

// Builder of one tile, 300 high. The halo covers 16 to 166 from the top, the price 88 to 128 from
// the bottom and the button 16 to 78 from the bottom, so just 6 remain between halo and price. A
// change to one height has to be checked against the others.
void BuildSkinTile(GameObject& o) {
  o.AddComponent<engine::RectTransform>().SetSizeDelta({200, 300});
  auto& item = o.AddComponent<menus::ShopItemController>();
  Plate(o, Colors::kCardLight).SetRaycastTarget(false);

  GameObject& halo = UiElement(
      o, "Halo",
      {.anchorMin = {0.5f, 1}, .anchorMax = {0.5f, 1}, .pivot = {0.5f, 1}, .position = {0, -16}, .size = {150, 150}});
  AddImage(halo, "sprites/ui/circle.png", engine::Color::FromHex(0x0b1222, 0.55f)).SetRaycastTarget(false);
  // The icon is a child of the halo and 30 smaller, so it moves along with it and keeps a margin
  // of 15 on each side.
  GameObject& icon = UiElement(halo, "Icon", {.anchorMin = {0, 0}, .anchorMax = {1, 1}, .size = {-30, -30}});
  item.itemIcon = &AddImage(icon, "");
  item.itemIcon->SetPreserveAspect(true);
  item.itemIcon->SetRaycastTarget(false);

  GameObject& price =
      UiElement(o, "Price",
                {.anchorMin = {0, 0}, .anchorMax = {1, 0}, .pivot = {0.5f, 0}, .position = {0, 88}, .size = {-24, 40}});
  // Both parts go to the controller, so the coin can be changed apart from the number.
  CoinAmount priceParts = CoinAndNumber(price, "0", 28, Colors::kGold);
  item.itemPriceUI = priceParts.value;
  item.buyBlockCoinIcon = priceParts.coin;

  GameObject& buttonObject =
      UiElement(o, "Button",
                {.anchorMin = {0, 0}, .anchorMax = {1, 0}, .pivot = {0.5f, 0}, .position = {0, 16}, .size = {-28, 62}});
  engine::Image& plate = AddImage(buttonObject, "sprites/ui/button_buy.png", engine::Color::White(), true);
  auto& button = buttonObject.AddComponent<engine::Button>();
  button.SetTargetGraphic(&plate);
  item.itemButtonUI = &button;
  item.itemButtonTextUI = &LabelChild(buttonObject, "", 23, Colors::kText, TextAnchor::MiddleCenter, {8, 4});
  // The order is buy, select, selected. The first is also the sprite the plate starts with, so a
  // fresh tile looks like one that can be bought.
  item.buttonSprites = {SpriteAt("sprites/ui/button_buy.png"), SpriteAt("sprites/ui/button_select.png"),
                        SpriteAt("sprites/ui/button_selected.png")};

  // The click handler holds a Ref to the tile's controller and checks it, so a click does nothing
  // once the tile is gone.
  engine::Ref<menus::ShopItemController> tile(&item);
  button.onClick.Add([tile] {
    if (tile) tile->OnPurchase();
  });
}

const engine::ObjectTemplate& SkinTileTemplate() {
  // Static because the shop stores the template's address and builds its tiles from it after this
  // code has returned.
  static const engine::ObjectTemplate tile{"ShopItem", BuildSkinTile};
  return tile;
}

}  // namespace

SkinShop BuildSkinShop(GameObject& parent, menus::DemoSnake& snake, std::function<void()> back) {
  GameObject& panel = UiElement(parent, "SkinShopPanel", FullScreen());
  panel.AddComponent<engine::CanvasGroup>();
  auto& shop = UiElement(parent, "SkinShop", FullScreen()).AddComponent<menus::ShopController>();
  shop.demoSnake = &snake;
  shop.skinItemPrefab = &SkinTileTemplate();

  // The lower part of the screen stays open for the showcase snake.
  GameObject& card = UiElement(
      panel, "Card",
      {.anchorMin = {0.5f, 1}, .anchorMax = {0.5f, 1}, .pivot = {0.5f, 1}, .position = {0, -20}, .size = {1220, 470}});
  card.AddComponent<engine::ScaleToFit>().margin = 12;
  Plate(card, Colors::kCard);
  RoundButton(card, "BackButton", "sprites/ui/icon_back.png",
              {.anchorMin = {0, 1}, .anchorMax = {0, 1}, .position = {48, -46}, .size = {68, 68}}, Colors::kBlue)
      .onClick.Add(std::move(back));
  GameObject& title = UiElement(
      card, "Title",
      {.anchorMin = {0.5f, 1}, .anchorMax = {0.5f, 1}, .pivot = {0.5f, 1}, .position = {0, -14}, .size = {400, 64}});
  FitCaption(LocalizedLabel(title, "skin_shop_title", 38, Colors::kGold));

  ScrollList list =
      HorizontalList(card, {.anchorMin = {0, 0}, .anchorMax = {1, 1}, .position = {0, -44}, .size = {-48, -132}}, 18);
  shop.content = list.content;
  return {&shop, &panel, &card};
}

menus::ShopController& BuildSkinShopPanel(GameObject& canvas, menus::MenuManager& manager) {
  SkinShop skins = BuildSkinShop(canvas, *manager.demoSnake, OnMenu(&menus::MenuManager::HideSkinPanel));
  // The menu's counter is hidden with the main page: the balance shows here instead.
  // The reward video is the coin shop's.
  BalanceChip(*skins.card, {.anchorMin = {1, 1}, .anchorMax = {1, 1}, .pivot = {1, 1}, .position = {-24, -18},
                            .size = {220, 60}});
  skins.panel->SetActive(false);
  manager.skinShopPanel = skins.panel;
  return *skins.shop;
}

}  // namespace content::menu
