#include "menus/player_profile_panel.h"

#include <exception>

#include "api/api_manager.h"
#include "api/toast_sink.h"
#include "data/save_system.h"
#include "data/skin_manager.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/json/json_reading.h"
#include "engine/render/sprite_library.h"
#include "engine/text/utf8.h"
#include "menus/menu_manager.h"
#include "menus/menu_services.h"
#include "menus/number_text.h"
#include "menus/profile_picture_item.h"

namespace menus {
namespace {

data::GameData& State() { return data::SaveSystem::Instance().gameData(); }

void SetLoading(bool shown) {
  if (MenuManager* menu = MenuManager::Instance.get()) menu->SetLoadingPanel(shown);
}

}  // namespace

// Not repeatable: another run would add a second set of tiles to the panel and to profilePictures.
// UpdateProfileItemEnabled has to follow the loop because it walks the tiles built there.
void PlayerProfilePanel::IntializeProfile() {
  data::GameData& state = State();
  ChangeProfilePicture(state.GetProfile().avatarID);
  if (const data::SkinManager* skins = data::SkinManager::Instance(); skins && profileItemPrefab && profileContent) {
    for (size_t i = 0; i < skins->profilePictureDatas.size(); ++i) {
      engine::GameObject& tile = engine::Instantiate(*profileItemPrefab, &profileContent->transform());
      auto* item = tile.GetComponent<ProfilePictureItem>();
      if (!item) continue;
      // The catalog index doubles as the avatar ID: ProfilePictureItem later uses avatarID as a
      // position in profilePictures to find the tile chosen before.
      item->Initialize(skins->profilePictureDatas[i], static_cast<int>(i), *this);
      profilePictures.push_back(item);
    }
  }
  if (profilePanelLevel && MenuManager::Instance)
    profilePanelLevel->SetText(std::to_string(MenuManager::Instance->currentLevel));
  const data::PlayerActivityDatabase& activity = state.GetPlayerActivityDatabase();
  if (gamesPlayedText) gamesPlayedText->SetText(GroupedNumber(activity.totalPlay));
  if (totalKillsText) totalKillsText->SetText(GroupedNumber(activity.totalKill));
  if (collectedFoodText) collectedFoodText->SetText(GroupedNumber(activity.totalCollectedFood));
  if (totalPlayTimeText) totalPlayTimeText->SetText(PlayTimeText(activity.totalPlayTime));
  UpdatePlayernameOnUI();
  UpdateProfileItemEnabled();
}

// Changes the pictures only; storing avatarID is left to the caller.
void PlayerProfilePanel::ChangeProfilePicture(int index) {
  const data::SkinManager* skins = data::SkinManager::Instance();
  if (!skins) return;
  engine::SpritePtr sprite = engine::Sprites::Load(skins->GetProfilePicture(index).picture);
  if (MenuManager* menu = MenuManager::Instance.get())
    if (menu->menuProfilePicture) menu->menuProfilePicture->SetSprite(sprite);
  if (profilePanelProfilePicture) profilePanelProfilePicture->SetSprite(sprite);
}

void PlayerProfilePanel::UpdatePlayernameOnUI() {
  playerName = State().GetProfile().playerName.str();
  if (MenuManager* menu = MenuManager::Instance.get())
    if (menu->playerNameMenu) menu->playerNameMenu->SetText(playerName);
  if (playerNameInputfieldUI) {
    playerNameInputfieldUI->SetTextWithoutNotify(playerName);
    fieldName_ = playerNameInputfieldUI->text();
  }
}

void PlayerProfilePanel::UpdateProfileItemEnabled() {
  const int coins = State().GetProfile().coin;
  // Equality is enough: with 50 coins a tile priced 50 is enabled, one priced 51 is not.
  for (const engine::Ref<ProfilePictureItem>& tile : profilePictures)
    if (tile && tile->button) tile->button->SetInteractable(coins >= tile->profilePictureData.price);
}

engine::Task<> PlayerProfilePanel::OnFinishedEditingUsernameUI(std::string value) {
  engine::Log::Info("FINISHED Editing username: " + value);
  engine::Ref<PlayerProfilePanel> self(this);
  if (value.empty()) {
    api::ShowToast("نام کاربری خالی است", 2.0f, true);
    UpdatePlayernameOnUI();
    co_return;
  }
  if (value == fieldName_) {
    UpdatePlayernameOnUI();
    co_return;
  }
  SetLoading(true);
  api::Reply reply;
  if (api::ApiManager* api = api::ApiManager::Instance()) {
    try {
      reply = co_await api->PutProfile(value);
    } catch (const std::exception& e) {
      engine::Log::Error(std::string("The name change failed: ") + e.what());
    }
  }
  if (!reply) {
    api::ShowToast(LocalizedString("connection-error"), 2.0f, true);
  } else {
    std::string code(engine::TrimWhiteSpace(engine::ReadJsonText(*reply, "errorCode")));
    if (code == "NoError") {
      if (self) self->playerName = value;
      State().GetProfile().playerName = value;
      data::SaveSystem::Instance().Save();
      engine::Log::Info("New playername saved! ==> " + State().GetProfile().playerName.str());
    } else if (code == "DuplicateUsername") {
      api::ShowToast(LocalizedString("duplicate-error"), 2.0f, true);
    }
  }
  SetLoading(false);
  if (self) self->UpdatePlayernameOnUI();
}

}  // namespace menus
