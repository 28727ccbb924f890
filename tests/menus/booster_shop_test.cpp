/*
 * Exercises the booster shop against a two-booster catalog and a row template built by hand. The
 * fixture installs the catalog as a service, Open creates the panel and its rows, and the tests
 * press a row's buy or upgrade method. Outcomes are then read from the row's texts and marks, from
 * the saved data, and from the records the base fixture keeps of wallet calls, toasts and log
 * lines. A saved stage has to be set before Open if the rows are to start from it.
 */
#include "menus/booster_shop.h"

#include <gtest/gtest.h>

#include "data/game_data.h"
#include "engine/core/objects.h"
#include "menus/ui_booster_item.h"
#include "tests/menus/panel_fixture.h"

namespace {

using data::BoosterTypes;
using menus::BoosterShop;
using menus::UIBoosterItem;

// A booster whose stages cost 100, 200, ... to leave; the top stage has no price.
data::BoosterData Booster(BoosterTypes type, int stages, int buyPrice) {
  data::BoosterData b;
  b.key = "booster_" + data::EnumName(type);
  b.icon = "sprites/boosters/booster_0.png";
  b.boosterTypes = type;
  b.buyPrice = buyPrice;
  data::StatInfo time{"Duration", data::StatType::Time, {}};
  // With five stages, s = 0 gives 100.75 and s = 3 gives 400.75, while s = 4 gets false and no
  // price. The .75 exposes rounding: leaving stage 2 costs 300.75, which must be shown and charged
  // as 300.
  for (int s = 0; s < stages; ++s)
    time.statAmounts.push_back({10.0f + s, s + 1 < stages, s + 1 < stages ? 100.0f * (s + 1) + 0.75f : 0.0f});
  b.stats.statInfo.push_back(time);
  return b;
}

class BoosterShopTest : public test::PanelTest {
 protected:
  BoosterShopTest() {
    // This order is also the order of the rows: index 0 is Magnet, index 1 is Shield.
    catalog_.boosterData = {Booster(BoosterTypes::Magnet, 5, 60), Booster(BoosterTypes::Shield, 1, 80)};
    menus::PanelServices services;
    // The explicit return type matters: a deduced one would copy the catalog instead of referring
    // to the member.
    services.boosterDatabase = [this]() -> const data::BoosterDatabase& { return catalog_; };
    menus::UseServices(services);
    row_ = {"Row", [](engine::GameObject& o) {
              auto& row = o.AddComponent<UIBoosterItem>();
              row.iconImage = &Picture(o, "Icon");
              row.itemNameText = &Label(o, "Name");
              row.amountText = &Label(o, "Amount");
              row.buyText = &Label(o, "Buy");
              row.upgradePriceText = &Label(o, "UpgradePrice");
              row.upgradeButton = &PlainButton(o, "Upgrade");
              // Four marks match Magnet's four possible upgrades, from stage 0 to stage 4. They
              // start hidden, so a lit mark shows that the row has switched it on.
              for (int i = 0; i < 4; ++i) {
                engine::GameObject& mark = engine::CreateGameObject("Mark", &o.transform());
                mark.SetActive(false);
                row.upgradeFillSlot.push_back(&mark);
              }
            }};
  }

  // The fields are wired only after AddComponent has returned, so the rows cannot be built inside
  // that call. The frame stepped at the end lets the panel build them before the caller reads
  // them.
  BoosterShop& Open() {
    engine::GameObject& panel = engine::CreateGameObject("BoosterShop");
    auto& shop = panel.AddComponent<BoosterShop>();
    shop.UIBoosterPrefab = &row_;
    shop.boosterPlace = &engine::CreateGameObject("Place", &panel.transform());
    Step();
    return shop;
  }
  // Gives one character per mark in slot order, so a row at stage 2 reads "1100".
  static std::string Marks(const UIBoosterItem& row) {
    std::string marks;
    for (const auto& mark : row.upgradeFillSlot) marks += mark->activeSelf() ? '1' : '0';
    return marks;
  }
  // Returns a reference into the saved data, so the tests use it both to prepare a state and to
  // check the result.
  data::BoosterSaveData& Saved(BoosterTypes type) { return data::GameData::GetBoosterByType(type); }

  data::BoosterDatabase catalog_;
  engine::ObjectTemplate row_;
};

TEST_F(BoosterShopTest, RowsShowTheSavedStockAndStage) {
  Saved(BoosterTypes::Magnet).upgradeStage = 2;
  BoosterShop& shop = Open();
  ASSERT_EQ(shop.uIBoosterItems.size(), 2u);
  UIBoosterItem& magnet = *shop.uIBoosterItems[0];
  EXPECT_EQ(magnet.itemNameText->text(), "[booster_Magnet]");
  // The test sets no amount: 3 is the stock a booster starts with.
  EXPECT_EQ(magnet.amountText->text(), "3X");
  EXPECT_EQ(magnet.buyText->text(), "60");
  // The price of leaving stage 2, truncated.
  EXPECT_EQ(magnet.upgradePriceText->text(), "300");
  EXPECT_EQ(Marks(magnet), "1100");
  EXPECT_TRUE(magnet.upgradeButton->gameObject().activeSelf());
  // A single stage is already the top one.
  EXPECT_FALSE(shop.uIBoosterItems[1]->upgradeButton->gameObject().activeSelf());
}

TEST_F(BoosterShopTest, PaidUpgradesClimbToTheTopStage) {
  Saved(BoosterTypes::Magnet).upgradeStage = 2;
  // This pays exactly for both steps, 300 and then 400. A first charge rounded up to 301 would
  // leave 399 and block the second upgrade.
  profile().coin = 700;
  UIBoosterItem& magnet = *Open().uIBoosterItems[0];
  magnet.OnUpgrade();
  Step(2);
  EXPECT_EQ(Saved(BoosterTypes::Magnet).upgradeStage, 3);
  EXPECT_EQ(profile().coin, 400);
  EXPECT_EQ(magnet.upgradePriceText->text(), "400");
  EXPECT_TRUE(magnet.upgradeButton->gameObject().activeSelf());
  magnet.OnUpgrade();
  Step(2);
  EXPECT_EQ(Saved(BoosterTypes::Magnet).upgradeStage, 4);
  EXPECT_EQ(profile().coin, 0);
  EXPECT_EQ(Marks(magnet), "1111");
  EXPECT_FALSE(magnet.upgradeButton->gameObject().activeSelf());
  ASSERT_EQ(wallet.calls.size(), 2u);
  EXPECT_EQ(wallet.calls[0].changeValue, -300);
  EXPECT_FALSE(wallet.calls[1].useEffect);
  // The logged stage is the one reached, not the one left.
  EXPECT_EQ(gameLogs, (std::vector<test::GameLogLine>{{"booster_upgrade", "Upgrade Booster=Magnet Stage=3"},
                                                      {"booster_upgrade", "Upgrade Booster=Magnet Stage=4"}}));
}

TEST_F(BoosterShopTest, BuyingWithTheExactBalanceAddsAUnit) {
  // Equal to the price, so the check has to accept a balance that drops to zero.
  profile().coin = 60;
  UIBoosterItem& magnet = *Open().uIBoosterItems[0];
  magnet.OnBuy();
  Step(2);
  EXPECT_EQ(profile().coin, 0);
  EXPECT_EQ(Saved(BoosterTypes::Magnet).amount, 4);
  EXPECT_EQ(magnet.amountText->text(), "4X");
  EXPECT_EQ(gameLogs, (std::vector<test::GameLogLine>{{"booster_buy", "Buy Booster=Magnet Amount=4"}}));
}

TEST_F(BoosterShopTest, ShortOrRefusedSpendsChangeNothing) {
  struct Case {
    const char* name;
    int coins;
    bool walletAccepts;
    bool upgrade;
    size_t walletCalls;
    int toasts;
  };
  // In the first two cases the balance is one below the price (60 or 300), so the wallet is not
  // called and a toast appears. In the last two there are coins enough, but the wallet refuses its
  // single call and no toast follows.
  const Case cases[] = {
      {"buy short by one", 59, true, false, 0, 1},
      {"upgrade short by one", 299, true, true, 0, 1},
      {"buy refused", 1000, false, false, 1, 0},
      {"upgrade refused", 1000, false, true, 1, 0},
  };
  Saved(BoosterTypes::Magnet).upgradeStage = 2;
  // One row serves all the cases, so each one also relies on the earlier ones having left it
  // unchanged.
  UIBoosterItem& magnet = *Open().uIBoosterItems[0];
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    profile().coin = c.coins;
    wallet.acceptSpends = c.walletAccepts;
    wallet.calls.clear();
    toasts.clear();
    shopOpenings = 0;
    if (c.upgrade)
      magnet.OnUpgrade();
    else
      magnet.OnBuy();
    Step(2);
    EXPECT_EQ(wallet.calls.size(), c.walletCalls);
    EXPECT_EQ(profile().coin, c.coins);
    EXPECT_EQ(Saved(BoosterTypes::Magnet), (data::BoosterSaveData{3, 2}));
    EXPECT_EQ(magnet.amountText->text(), "3X");
    EXPECT_EQ(magnet.upgradePriceText->text(), "300");
    EXPECT_EQ(Marks(magnet), "1100");
    EXPECT_EQ(static_cast<int>(toasts.size()), c.toasts);
    // A shortage opens the shop once, together with its toast.
    EXPECT_EQ(shopOpenings, c.toasts);
    if (!toasts.empty()) {
      EXPECT_EQ(toasts[0].note, "[coin_notenough]");
      EXPECT_EQ(toasts[0].seconds, 2.0f);
      EXPECT_TRUE(toasts[0].isError);
    }
  }
  // The log is not cleared between cases, so this covers all four.
  EXPECT_TRUE(gameLogs.empty());
}

TEST_F(BoosterShopTest, OpeningRefreshesAmountsWonElsewhere) {
  BoosterShop& shop = Open();
  Saved(BoosterTypes::Shield).amount = 9;
  // Changing the save does not reach the row by itself; the row keeps its old text until the panel
  // is opened again.
  EXPECT_EQ(shop.uIBoosterItems[1]->amountText->text(), "3X");
  shop.OpenBoosterPanel();
  EXPECT_EQ(shop.uIBoosterItems[1]->amountText->text(), "9X");
}

}  // namespace
