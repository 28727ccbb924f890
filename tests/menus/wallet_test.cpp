// The coin wallet: what the balance, the file, the counter and the loading panel
// hold when a gain or a spend completes, the flying coins, and the wallet without
// any scene's views.

#include <string>

#include "engine/core/game_object.h"
#include "engine/core/objects.h"
#include "menus/coin_wallet.h"
#include "tests/menus/menu_fixture.h"

namespace {

namespace CoinWallet = menus::CoinWallet;
using test::Scripted;

constexpr const char* kConnectionToast = "ارتباط با سرور برقرار نشد!";

class WalletTest : public test::MenuTest {
 protected:
  WalletTest() {
    // A scene's views of the wallet, registered by its controller (here the counter
    // itself); no menu is loaded.
    engine::GameObject& root = engine::CreateGameObject("Scene");
    loading = &engine::CreateGameObject("Loading", &root.transform());
    loading->SetActive(false);
    overlay = &engine::CreateGameObject("Overlay", &root.transform());
    money = &engine::CreateGameObject("Money", &root.transform());
    money->transform().SetPosition({5, 4, 0});
    counter = &engine::CreateGameObject("Counter", &root.transform()).AddComponent<engine::Text>();
    counter->SetText("100");
    CoinWallet::Register(*counter, {counter, loading, overlay, money, &coin});
    // The backend and the device agree on 100 coins.
    EXPECT_TRUE(Await(api().IncreaseCoin(100)));
    profile().coin = 100;
    data::SaveSystem::Instance().Save();
    backend().ClearRequests();
  }

  int FlyingCoins() const { return overlay->transform().childCount(); }
  bool Loading() const { return loading->activeSelf(); }
  // A change of the live state that only a save puts on file.
  void MarkUnsaved() { state().GetGameDatabase().xp = 4321; }
  bool SavedSinceMark() { return Saved().gameDatabase->xp == 4321; }
  // The connection is closed without an answer for this path until the scripts are cleared.
  void Unreachable(const std::string& path) { backend().Script(path, Scripted::Close()); }

  engine::ObjectTemplate coin{"Coin", [](engine::GameObject&) {}};
  engine::Text* counter = nullptr;
  engine::GameObject* loading = nullptr;
  engine::GameObject* overlay = nullptr;
  engine::GameObject* money = nullptr;
};

TEST_F(WalletTest, AGainIsCreditedAndSavedBeforeTheBackendHearsOfIt) {
  loading->SetActive(true);
  MarkUnsaved();
  auto task = CoinWallet::UpdateCoin(25, true);
  // Before the first wait.
  EXPECT_EQ(profile().coin, 125);
  EXPECT_TRUE(SavedSinceMark());
  EXPECT_EQ(Saved().profile->coin, 125);
  EXPECT_EQ(counter->text(), "125");
  EXPECT_FALSE(Loading());
  EXPECT_EQ(FlyingCoins(), 10);
  EXPECT_TRUE(Await(std::move(task)));
  EXPECT_EQ(BackendBalance(), 125);
  EXPECT_EQ(PendingAmount(), std::nullopt);
  EXPECT_TRUE(toasts().empty());
}

TEST_F(WalletTest, AGainWhileUnreachableIsKeptAndResentBeforeTheNextSpend) {
  Unreachable("/Profile/IncreaseCoin");
  EXPECT_TRUE(Await(CoinWallet::UpdateCoin(40, false)));
  EXPECT_EQ(profile().coin, 140);
  EXPECT_EQ(counter->text(), "140");
  EXPECT_EQ(PendingAmount(), 40);
  EXPECT_EQ(FlyingCoins(), 0);
  EXPECT_TRUE(toasts().empty());

  backend().ClearScripts();
  EXPECT_TRUE(Await(CoinWallet::UpdateCoin(-130, false)));
  EXPECT_EQ(profile().coin, 10);
  EXPECT_EQ(BackendBalance(), 10);
  EXPECT_EQ(PendingAmount(), std::nullopt);
}

struct SpendCase {
  const char* name;
  int changeValue;
  const char* unreachable;  // the path that fails, or null
  bool accepted;
  int balance;
  std::vector<std::string> toasts;
  int decreaseRequests;
};

TEST_F(WalletTest, SpendsChangeTheBalanceOnlyWhenTheBackendAccepts) {
  const SpendCase cases[] = {
      {"accepted", -30, nullptr, true, 70, {}, 1},
      {"zero takes the spend path", 0, nullptr, true, 100, {}, 1},
      {"more than the backend holds", -101, nullptr, false, 100, {kConnectionToast}, 1},
      {"decrease unanswered", -30, "/Profile/DecreaseCoin", false, 100, {kConnectionToast}, 1},
  };
  for (const SpendCase& c : cases) {
    SCOPED_TRACE(c.name);
    profile().coin = 100;
    counter->SetText("100");
    backend().ClearScripts();
    backend().ClearRequests();
    if (c.unreachable) Unreachable(c.unreachable);
    ClearToasts();
    const int64_t backendBefore = BackendBalance();
    MarkUnsaved();

    auto task = CoinWallet::UpdateCoin(c.changeValue, false);
    EXPECT_TRUE(Loading());  // covers the screen while the backend decides
    EXPECT_EQ(profile().coin, 100);
    EXPECT_EQ(Await(std::move(task)), c.accepted);
    EXPECT_FALSE(Loading());
    EXPECT_EQ(profile().coin, c.balance);
    EXPECT_EQ(SavedSinceMark(), c.accepted);
    EXPECT_EQ(counter->text(), std::to_string(c.balance));
    EXPECT_EQ(BackendBalance(), backendBefore + (c.accepted ? c.changeValue : 0));
    EXPECT_EQ(toasts(), c.toasts);
    EXPECT_EQ(backend().RequestsTo("/Profile/DecreaseCoin").size(), static_cast<size_t>(c.decreaseRequests));
    EXPECT_EQ(FlyingCoins(), 0);
    state().GetGameDatabase().xp = 0;
    data::SaveSystem::Instance().Save();
  }
}

TEST_F(WalletTest, ASpendWhosePendingGainCannotBeResentNeverAsksForTheDecrease) {
  Unreachable("/Profile/IncreaseCoin");
  EXPECT_TRUE(Await(CoinWallet::UpdateCoin(5, false)));
  ASSERT_EQ(PendingAmount(), 5);
  EXPECT_FALSE(Await(CoinWallet::UpdateCoin(-20, false)));
  EXPECT_EQ(toasts(), std::vector<std::string>{kConnectionToast});
  EXPECT_TRUE(backend().RequestsTo("/Profile/DecreaseCoin").empty());
  EXPECT_EQ(profile().coin, 105);
  EXPECT_EQ(Saved().profile->coin, 105);
  EXPECT_FALSE(Loading());
  EXPECT_EQ(PendingAmount(), 5);
}

TEST_F(WalletTest, FlyingCoinsCountByTheAmountAndEndAtTheCounter) {
  const std::pair<int, int> counts[] = {{1, 6}, {5, 10}, {10, 15}, {15, 20}, {16, 10}, {200, 10}, {-3, 2}, {-5, 0}};
  for (auto [value, expected] : counts) {
    SCOPED_TRACE(value);
    CoinWallet::GetCoinEffect(value);
    EXPECT_EQ(FlyingCoins(), expected);
    for (int i = 0; i < overlay->transform().childCount(); ++i) {
      engine::Vector3 at = overlay->transform().GetChild(i).position();
      EXPECT_LE(std::abs(at.x), 3.0f);
      EXPECT_LE(std::abs(at.y), 3.0f);
      EXPECT_EQ(at.z, 0.0f);
    }
    RunFor(0.9);
    // Whatever is still flying is nearly there.
    for (int i = 0; i < overlay->transform().childCount(); ++i)
      EXPECT_GT(overlay->transform().GetChild(i).position().x, 3.0f);
    RunFor(0.2);
    EXPECT_EQ(FlyingCoins(), 0);
  }
}

TEST_F(WalletTest, ASpendWithTheEffectShowsCoins) {
  EXPECT_TRUE(Await(CoinWallet::UpdateCoin(-3, true)));
  EXPECT_EQ(FlyingCoins(), 2);
}

TEST_F(WalletTest, GainsStayWithinThe32BitRange) {
  const std::pair<int, int> cases[] = {{2147483642, 2147483647}, {2147483647, 2147483647}, {2147483636, 2147483646}};
  for (auto [before, after] : cases) {
    SCOPED_TRACE(before);
    profile().coin = before;
    EXPECT_TRUE(Await(CoinWallet::UpdateCoin(10, false)));
    EXPECT_EQ(profile().coin, after);
    EXPECT_EQ(Saved().profile->coin, after);
    EXPECT_EQ(counter->text(), std::to_string(after));
  }
}

TEST_F(WalletTest, WithoutAnySceneViewsTheBalanceStillChanges) {
  // The views' scene has gone, or none registered them.
  CoinWallet::Unregister(*counter);
  EXPECT_TRUE(Await(CoinWallet::UpdateCoin(15, true)));
  EXPECT_TRUE(Await(CoinWallet::UpdateCoin(-40, false)));
  EXPECT_EQ(profile().coin, 75);
  EXPECT_EQ(Saved().profile->coin, 75);
  EXPECT_EQ(BackendBalance(), 75);
  EXPECT_EQ(counter->text(), "100");
  EXPECT_FALSE(Loading());
  EXPECT_EQ(FlyingCoins(), 0);
  // Views that were destroyed read as none.
  CoinWallet::Register(*counter, {counter, loading, overlay, money, &coin});
  engine::Destroy(*loading);
  engine::Destroy(*overlay);
  Step();
  EXPECT_TRUE(Await(CoinWallet::UpdateCoin(-5, true)));
  EXPECT_EQ(counter->text(), "70");
}

}  // namespace
