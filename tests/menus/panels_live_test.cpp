// The shop panels over the live services: the menu's coin wallet talking to the
// test backend, and the ad service over the desktop advertising network.

#include "data/game_data.h"
#include "engine/ads/ad_network.h"
#include "engine/core/objects.h"
#include "menus/booster_shop.h"
#include "menus/menu_manager.h"
#include "menus/panel_services.h"
#include "menus/shop_controller.h"
#include "menus/ui_booster_item.h"
#include "shell/ad_manager.h"
#include "tests/menus/menu_fixture.h"

namespace {

class PanelsLiveTest : public test::MenuTest {
 protected:
  PanelsLiveTest() {
    // The network's state is shared between tests, so it is reset before installation and again in
    // the destructor.
    engine::Ads::testing::Reset();
    engine::Ads::Install(engine());
    // Puts the live services back in use, so the panels reach the MenuManager created next.
    menus::ResetServices();
    engine::GameObject& root = engine::CreateGameObject("MenuManager");
    menu = &root.AddComponent<menus::MenuManager>();
    menu->loadingPanel = &engine::CreateGameObject("Loading", &root.transform());
    menu->playerMoneyUI = &engine::CreateGameObject("Counter", &root.transform()).AddComponent<engine::Text>();
    // The backend and the device agree on 100 coins.
    EXPECT_TRUE(Await(api().IncreaseCoin(100)));
    profile().coin = 100;
    // Drops the request made by IncreaseCoin above. Otherwise the reward test, which waits for a
    // request to that path, would find one before any video was watched.
    backend().ClearRequests();
  }
  ~PanelsLiveTest() override { engine::Ads::testing::Reset(); }

  // Builds a shop by hand and returns its first row. The row template and the parent must be set
  // before Step, because the shop creates its rows in that frame.
  menus::UIBoosterItem& FirstBoosterRow() {
    engine::GameObject& panel = engine::CreateGameObject("BoosterShop");
    auto& shop = panel.AddComponent<menus::BoosterShop>();
    shop.UIBoosterPrefab = &row_;
    shop.boosterPlace = &engine::CreateGameObject("Place", &panel.transform());
    Step();
    return *shop.uIBoosterItems.at(0);
  }

  menus::MenuManager* menu = nullptr;
  // Kept as a member because the shop holds only its address. The template gives a row just the
  // amount label that the test reads.
  engine::ObjectTemplate row_{"Row", [](engine::GameObject& o) {
                                auto& row = o.AddComponent<menus::UIBoosterItem>();
                                row.amountText = &o.AddComponent<engine::Text>();
                              }};
};

TEST_F(PanelsLiveTest, ABoosterIsBoughtOnlyWhenTheBackendTakesTheCoins) {
  menus::UIBoosterItem& row = FirstBoosterRow();
  const int price = row.buyPrice;
  // The price must lie between 1 and 100, or the first purchase would be free or beyond the
  // starting balance.
  ASSERT_GT(price, 0);
  ASSERT_LE(price, 100);
  const data::BoosterTypes type = row.boosterData.boosterTypes;

  row.OnBuy();
  RunUntilDone([&] { return data::GameData::GetBoosterByType(type).amount == 4; });
  EXPECT_EQ(profile().coin, 100 - price);
  EXPECT_EQ(BackendBalance(), 100 - price);
  EXPECT_EQ(row.amountText->text(), "4X");

  // The device believes in more coins than the backend holds: the spend is refused.
  profile().coin = 5000;
  // The first purchase already left a request on this path, so the wait below looks for one more
  // than this count.
  const size_t decreases = backend().RequestsTo("/Profile/DecreaseCoin").size();
  row.OnBuy();
  RunUntilDone(
      [&] { return backend().RequestsTo("/Profile/DecreaseCoin").size() > decreases && toasts().size() == 1; });
  // Some extra frames, so that a late change to the coins or the booster would show up in the
  // checks.
  RunFor(0.1);
  EXPECT_EQ(data::GameData::GetBoosterByType(type).amount, 4);
  EXPECT_EQ(profile().coin, 5000);
  EXPECT_EQ(row.amountText->text(), "4X");
}

TEST_F(PanelsLiveTest, AWatchedRewardVideoPaysTenCoinsAndStartsTheHour) {
  // The ad service has to exist before the panel can ask for a video.
  engine::CreateGameObject("AdManager").AddComponent<shell::AdManager>();
  engine::GameObject& panel = engine::CreateGameObject("SkinShop");
  auto& shop = panel.AddComponent<menus::ShopController>();
  shop.coinRewardVideoButton =
      &engine::CreateGameObject("RewardButton", &panel.transform()).AddComponent<engine::Button>();
  RunFor(0.1);  // the network prepares the rewarded video
  ASSERT_TRUE(shop.coinRewardVideoButton->enabled());

  const data::DateTime before = data::DateTime::UtcNow();
  shop.OnRewardVideoCoin();
  // The payment and the start of the cooldown are separate results, so the wait covers both.
  RunUntilDone([&] { return !backend().RequestsTo("/Profile/IncreaseCoin").empty() && !shop.canWachVideoReward; });
  EXPECT_EQ(profile().coin, 110);
  EXPECT_FALSE(shop.coinRewardVideoButton->enabled());
  // The stored time lies in the future: it marks the end of the hour, not the moment of watching.
  // As `before` was taken earlier, the difference is at least 3600 s; the 60 s above that allow
  // for the test's own running time.
  const double cooldown = menus::SecondsBetween(before, state().GetGameDatabase().lastRewardVideoTime);
  EXPECT_GE(cooldown, 3600.0);
  EXPECT_LT(cooldown, 3660.0);
}

}  // namespace
