/*
 * Replaces the menu's services with recording fakes, so the shop panels can run without a menu, a
 * backend or an advertising network. The constructor installs callbacks that lead back into the
 * fixture: coin changes go to the wallet, ad requests are queued until a test answers them, and
 * toasts, logs and sounds are appended to lists. The destructor must undo this, because the
 * services and the panels' events are shared beyond a single test.
 */
#include "tests/menus/panel_fixture.h"

#include <algorithm>

#include "data/save_system.h"
#include "data/skin_manager.h"
#include "engine/core/objects.h"
#include "engine/core/time.h"
#include "menus/customize_panel.h"
#include "menus/shop_controller.h"
#include "menus/skin_button_controller.h"

namespace test {

// With 100 coins, +30 shows 130 before the first suspension, while an accepted -30 shows 100 until
// the next frame and then 70. A change of 0 takes the spend path. The balance is not checked;
// acceptSpends alone decides.
engine::Task<bool> FakeWallet::UpdateCoin(int changeValue, bool useEffect) {
  calls.push_back({changeValue, useEffect});
  data::Profile& profile = data::SaveSystem::Instance().gameData().GetProfile();
  if (changeValue >= 1) profile.coin += changeValue;
  co_await engine::NextFrame();
  ++answered;
  if (changeValue >= 1) co_return true;
  if (!acceptSpends) co_return false;
  data::SaveSystem::Instance().gameData().GetProfile().coin += changeValue;
  co_return true;
}

// Needs a waiting request. It is removed before its reward runs, so a reward that asks for another
// video can add to the list.
void FakeAds::GrantLast() {
  std::function<void()> reward = requests.back();
  requests.pop_back();
  ++granted;
  reward();
}

PanelTest::PanelTest() {
  menus::PanelServices fake;
  fake.updateCoin = [this](int changeValue, bool useEffect) { return wallet.UpdateCoin(changeValue, useEffect); };
  fake.loadRewardedAd = [this](std::function<void()> onReward) { ads.requests.push_back(std::move(onReward)); };
  fake.showToast = [this](const std::string& note, float seconds, bool isError) {
    toasts.push_back({note, seconds, isError});
  };
  fake.displayShopPanel = [this] { ++shopOpenings; };
  fake.localized = &PanelTest::Localized;
  fake.insertGameLog = [this](const std::string& title, const std::string& description) {
    gameLogs.push_back({title, description});
  };
  fake.playSfx = [this](int id, float volume) {
    EXPECT_EQ(volume, 1.0f);
    sounds.push_back(id);
    soundTimes.push_back(engine::Time::time());
  };
  fake.utcNow = [this] { return now; };
  menus::UseServices(fake);
  data::SaveSystem::Instance();
}

PanelTest::~PanelTest() {
  // The installed callbacks capture this fixture, so they must not stay in place after it is gone.
  menus::ResetServices();
  menus::ShopController::OnPurchaseItem.Clear();
  menus::SkinButtonController::OnSkinSelection.Clear();
}

data::GameData& PanelTest::state() { return data::SaveSystem::Instance().gameData(); }

void PanelTest::UseSkins(const data::SkinCatalog& skins) {
  engine::CreateGameObject("SkinManager").AddComponent<data::SkinManager>(skins);
}

int PanelTest::CountSound(int id) const { return static_cast<int>(std::count(sounds.begin(), sounds.end(), id)); }

engine::Text& PanelTest::Label(engine::GameObject& parent, const std::string& name) {
  return engine::CreateGameObject(name, &parent.transform()).AddComponent<engine::Text>();
}

engine::Image& PanelTest::Picture(engine::GameObject& parent, const std::string& name) {
  return engine::CreateGameObject(name, &parent.transform()).AddComponent<engine::Image>();
}

engine::Button& PanelTest::PlainButton(engine::GameObject& parent, const std::string& name) {
  engine::GameObject& object = engine::CreateGameObject(name, &parent.transform());
  auto& button = object.AddComponent<engine::Button>();
  button.SetTargetGraphic(&object.AddComponent<engine::Image>());
  return button;
}

}  // namespace test
