// The coin shop: the panel of the coin counter's plus button, where a rewarded video
// pays coins once an hour.

#include "content/menu_kit.h"
#include "content/menu_panels.h"
#include "content/menu_panels_kit.h"

namespace content::menu {

using engine::GameObject;

void BuildCoinShopPanel(GameObject& canvas, menus::MenuManager& manager, menus::ShopController& shop) {
  // The card stands above the middle: toasts rise from the bottom of the screen, and
  // the booster shop's "not enough coins" toast comes with this panel.
  Modal modal = ModalPanel(canvas, "ShopPanel", "menu_shop_title", {720, 360},
                           OnMenu(&menus::MenuManager::HideShopPanel));
  modal.card->GetComponent<engine::RectTransform>()->SetAnchoredPosition({0, 70});
  GameObject& coins = UiElement(*modal.card, "Coins", {.anchorMin = {0, 0.5f}, .anchorMax = {0, 0.5f},
                                                       .position = {120, -20}, .size = {140, 140}});
  AddImage(coins, "sprites/ui/coin.png").SetRaycastTarget(false);
  GameObject& text = UiElement(*modal.card, "Text", {.anchorMin = {0, 0.5f}, .anchorMax = {1, 0.5f},
                                                     .pivot = {0.5f, 0.5f}, .position = {105, 28},
                                                     .size = {-290, 100}});
  LocalizedLabel(text, "menu_shop_text", 26, Colors::kText).SetWrap(true);
  RewardVideoButton(*modal.card, {.anchorMin = {0.5f, 0}, .anchorMax = {0.5f, 0}, .pivot = {0.5f, 0},
                                  .position = {105, 34}, .size = {420, 76}},
                    shop);
  manager.shopPanel = modal.panel;
}

}  // namespace content::menu
