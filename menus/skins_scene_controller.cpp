#include "menus/skins_scene_controller.h"

#include <string>

#include "data/save_system.h"
#include "menus/menu_services.h"

namespace menus {

void SkinsSceneController::Start() {
  data::GameData& state = data::SaveSystem::Instance().gameData();
  SetLanguage(state.GetGameDatabase().currentLanguage);
  if (engine::Text* counter = walletViews.counter.get()) counter->SetText(std::to_string(state.GetProfile().coin));
  CoinWallet::Register(*this, walletViews);
}

void SkinsSceneController::OnDestroy() { CoinWallet::Unregister(*this); }

}  // namespace menus
