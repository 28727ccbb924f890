#include <gtest/gtest.h>

#include "data/save_system.h"
#include "engine/core/objects.h"
#include "engine/render/sprite_library.h"
#include "menus/demo_snake.h"
#include "menus/shop_controller.h"
#include "menus/shop_item_controller.h"
#include "menus/shop_sound_ids.h"
#include "tests/menus/menu_fixture.h"
#include "tests/menus/panel_fixture.h"

namespace {

using menus::ShopController;
using menus::ShopItemController;
using menus::ShopSounds::kClick;
using menus::ShopSounds::kSkinBought;
using menus::ShopSounds::kTooFewCoins;

// Skins priced 0, 100 and 250.
data::SkinCatalog ThreeSkins() {
  // The prices give one free skin and two paid ones, with gaps wide enough to test a balance just
  // under, exactly at and above a price.
  data::SkinCatalog skins;
  skins.characterSkin = {{"sprites/skins/skin_0_head.png", "b0", 0},
                         {"sprites/skins/skin_1_head.png", "b1", 100},
                         {"sprites/skins/skin_2_head.png", "b2", 250}};
  return skins;
}

class SkinShopTest : public test::PanelTest {
 protected:
  SkinShopTest() {
    // The catalog must be in place before a shop opens, since the shop makes one tile per skin.
    UseSkins(ThreeSkins());
    tile_ = {"Tile", [](engine::GameObject& o) {
               auto& item = o.AddComponent<ShopItemController>();
               item.itemIcon = &Picture(o, "Icon");
               item.itemPriceUI = &Label(o, "Price");
               engine::Button& button = PlainButton(o, "Button");
               item.itemButtonUI = &button;
               item.itemButtonTextUI = &Label(button.gameObject(), "Caption");
               item.buyBlockCoinIcon = &engine::CreateGameObject("Coin", &o.transform());
               // The order matters: index 0 is the plate of a skin to buy, 1 of one that can be
               // selected, 2 of the selected one. SpriteIndex reports these numbers.
               item.buttonSprites = {engine::Sprites::Load("sprites/ui/button.png"),
                                     engine::Sprites::Load("sprites/ui/button_round.png"),
                                     engine::Sprites::Load("sprites/ui/panel.png")};
             }};
  }

  // Wires a shop by hand and returns it with its tiles built. The prefab, the content and the
  // snake are assigned before the Step, since the tiles cannot be made without them.
  ShopController& OpenShop() {
    engine::GameObject& panel = engine::CreateGameObject("SkinShop");
    auto& shop = panel.AddComponent<ShopController>();
    shop.skinItemPrefab = &tile_;
    shop.content = &engine::CreateGameObject("Content", &panel.transform());
    rewardText_ = &Label(panel, "RewardText");
    rewardButton_ = &PlainButton(panel, "RewardButton");
    shop.coinRewardVideoText = rewardText_;
    shop.coinRewardVideoButton = rewardButton_;
    auto& snake = engine::CreateGameObject("DemoSnake", &panel.transform()).AddComponent<menus::DemoSnake>();
    snake.headShape = &engine::CreateGameObject("Head", &snake.transform()).AddComponent<engine::SpriteRenderer>();
    shop.demoSnake = &snake;
    Step();
    return shop;
  }

  // Finds the tile through the shop's Instance, and relies on the content holding its children in
  // catalog order.
  ShopItemController& Tile(int index) {
    auto& content = ShopController::Instance->content->transform();
    return *content.children()[static_cast<size_t>(index)]->gameObject().GetComponent<ShopItemController>();
  }
  // Sums up a tile as its caption plus the parts that are visible, for example "[buy] price coin"
  // for an unowned skin and "[select]" for an owned one.
  static std::string Look(const ShopItemController& tile) {
    return tile.itemButtonTextUI->text() + (tile.itemPriceUI->gameObject().activeSelf() ? " price" : "") +
           (tile.buyBlockCoinIcon->activeSelf() ? " coin" : "");
  }
  // Returns the index of the plate the button shows, or -1 if it is none of the three.
  static int SpriteIndex(const ShopItemController& tile) {
    auto* plate = dynamic_cast<engine::Image*>(tile.itemButtonUI->targetGraphic());
    for (int i = 0; i < 3; ++i)
      if (plate->sprite() == tile.buttonSprites[static_cast<size_t>(i)]) return i;
    return -1;
  }
  // The three frames let the wallet's answer arrive and the tiles refresh before the test goes on.
  void Tap(int index) {
    Tile(index).OnPurchase();
    Step(3);
  }

  // The skin the showcase snake shows, and the one it returns to.
  std::pair<int, int> Showcase() {
    menus::DemoSnake& snake = *ShopController::Instance->demoSnake;
    for (int i = 0; i < 3; ++i)
      if (snake.headShape->sprite() == engine::Sprites::Load(ThreeSkins().characterSkin[static_cast<size_t>(i)].head))
        return {i, snake.skinID};
    return {-1, snake.skinID};
  }

  engine::ObjectTemplate tile_;
  engine::Text* rewardText_ = nullptr;
  engine::Button* rewardButton_ = nullptr;
};

TEST_F(SkinShopTest, TilesShowBuySelectOrSelectedFromTheSavedState) {
  game().skinPurchaseId.Add(2);
  game().skinId = 2;
  OpenShop();
  ASSERT_EQ(ShopController::Instance->content->transform().children().size(), 3u);
  // The free skin is owned without a purchase; prices and coins only on skins to buy.
  EXPECT_EQ(Look(Tile(0)), "[select]");
  EXPECT_EQ(Look(Tile(1)), "[buy] price coin");
  EXPECT_EQ(Look(Tile(2)), "[selected]");
  EXPECT_EQ(SpriteIndex(Tile(0)), 1);
  EXPECT_EQ(SpriteIndex(Tile(1)), 0);
  EXPECT_EQ(SpriteIndex(Tile(2)), 2);
  EXPECT_EQ(Tile(1).itemPriceUI->text(), "100");
  EXPECT_EQ(Tile(1).itemID, 1);
}

TEST_F(SkinShopTest, BuyingWithTheExactBalanceOwnsAndSelectsTheSkin) {
  // Exactly the price of skin 1: a balance equal to the price must be enough, and 100 - 100 leaves
  // 0.
  profile().coin = 100;
  OpenShop();
  Tap(1);
  ASSERT_EQ(wallet.calls.size(), 1u);
  EXPECT_EQ(wallet.calls[0].changeValue, -100);
  EXPECT_FALSE(wallet.calls[0].useEffect);
  EXPECT_EQ(profile().coin, 0);
  EXPECT_TRUE(game().skinPurchaseId.Contains(1));
  EXPECT_EQ(game().skinId, 1);
  EXPECT_EQ(Showcase(), std::make_pair(1, 1));
  EXPECT_EQ(CountSound(kSkinBought), 1);
  EXPECT_TRUE(gameLogs.empty());
  // The event refreshed every tile: the old choice reads select again.
  EXPECT_EQ(Look(Tile(1)), "[selected]");
  EXPECT_EQ(Look(Tile(0)), "[select]");

  // Clears the live state and reads the file again, so the two checks below prove that the
  // purchase and the choice were saved.
  data::SaveSystem::Instance().ResetData();
  data::SaveSystem::Instance().Load();
  EXPECT_EQ(game().skinId, 1);
  EXPECT_TRUE(game().skinPurchaseId.Contains(1));
}

TEST_F(SkinShopTest, RefusedOrUnaffordablePurchaseChangesNothing) {
  struct Case {
    int coins;
    bool walletAccepts;
    size_t walletCalls;
    int sound;
  };
  // With 249 coins the price of 250 is one too high, so the shop refuses by itself, with a sound
  // and without asking the wallet. With 300 the wallet is asked and refuses, and the shop makes no
  // sound. A sound of -1 stands for silence.
  for (Case c : {Case{249, true, 0u, kTooFewCoins}, Case{300, false, 1u, -1}}) {
    SCOPED_TRACE(c.coins);
    profile().coin = c.coins;
    wallet.acceptSpends = c.walletAccepts;
    wallet.calls.clear();
    sounds.clear();
    // The shop of the previous round has to be gone before the next one opens, or Tile could read
    // the old content. The Step after Destroy lets the removal finish.
    engine::GameObject* old = ShopController::Instance ? &ShopController::Instance->gameObject() : nullptr;
    if (old) engine::Destroy(*old);
    Step();
    OpenShop();
    Tap(2);
    EXPECT_EQ(wallet.calls.size(), c.walletCalls);
    EXPECT_EQ(profile().coin, c.coins);
    EXPECT_FALSE(game().skinPurchaseId.Contains(2));
    EXPECT_EQ(game().skinId, 0);
    EXPECT_EQ(Look(Tile(2)), "[buy] price coin");
    // The preview stays until the panel closes.
    EXPECT_EQ(Showcase(), std::make_pair(2, 0));
    EXPECT_EQ(sounds, c.sound < 0 ? std::vector<int>{} : std::vector<int>{c.sound});
    EXPECT_TRUE(toasts.empty());
  }
  EXPECT_TRUE(log().Contains(engine::LogLevel::Info, "Not enough coin to purchase this item."));
}

TEST_F(SkinShopTest, TappingAnOwnedSkinSelectsItEveryTime) {
  OpenShop();
  Tap(0);
  Tap(0);
  EXPECT_TRUE(wallet.calls.empty());
  EXPECT_EQ(CountSound(kClick), 2);
  // Two equal lines: choosing a skin that is already selected is logged again like a first choice.
  EXPECT_EQ(gameLogs, (std::vector<test::GameLogLine>(2, {"skin_snake_choose", "Choose Snake Skin Index=0"})));
  EXPECT_EQ(Showcase(), std::make_pair(0, 0));
  EXPECT_TRUE(log().Contains(engine::LogLevel::Info,
                             "Purchase command received: ItemID: 0\r\nItemPrice: 0\r\nItemIsPurchased: True\r\n"
                             "ItemIsSelected: True"));
}

TEST_F(SkinShopTest, RewardVideoOnceAnHour) {
  ShopController& shop = OpenShop();
  // Never watched: available before the first countdown frame.
  EXPECT_TRUE(rewardButton_->enabled());
  EXPECT_EQ(rewardText_->text(), "10");

  shop.OnRewardVideoCoin();
  ads.DismissLast();
  Step(2);
  EXPECT_TRUE(wallet.calls.empty());
  EXPECT_TRUE(rewardButton_->enabled());
  EXPECT_EQ(CountSound(kClick), 1);  // the tap clicks, whatever the video does

  shop.OnRewardVideoCoin();
  ads.GrantLast();
  // Before the wallet has answered, the cooldown is on file and the button off.
  ASSERT_EQ(wallet.answered, 0);
  EXPECT_FALSE(rewardButton_->enabled());
  EXPECT_EQ(test::SavedOnFile().gameDatabase->lastRewardVideoTime, now.AddSeconds(3600));
  Step(2);
  ASSERT_EQ(wallet.calls.size(), 1u);
  EXPECT_EQ(wallet.calls[0].changeValue, 10);
  EXPECT_TRUE(wallet.calls[0].useEffect);
  EXPECT_EQ(profile().coin, 10);
  EXPECT_FALSE(rewardButton_->enabled());
  EXPECT_EQ(game().lastRewardVideoTime, now.AddSeconds(3600));
  EXPECT_EQ(gameLogs, (std::vector<test::GameLogLine>{{"ad_reward_video", "Wach Reward Ad, Reward=10"}}));
  AdvanceClock(0.5);
  Step();
  EXPECT_EQ(rewardText_->text(), "00:59:59");

  AdvanceClock(3599.4);
  Step();
  EXPECT_FALSE(rewardButton_->enabled());
  AdvanceClock(0.2);
  Step(2);
  EXPECT_TRUE(rewardButton_->enabled());
  EXPECT_EQ(rewardText_->text(), "10");
}

TEST_F(SkinShopTest, CooldownSurvivesReopeningTheShop) {
  // 125 seconds are 2 minutes and 5 seconds. The wait comes from the saved time, so opening the
  // shop anew does not shorten it.
  game().lastRewardVideoTime = now.AddSeconds(125);
  OpenShop();
  Step();
  EXPECT_FALSE(rewardButton_->enabled());
  EXPECT_EQ(rewardText_->text(), "00:02:05");
}

}  // namespace
