#include "menus/profile_picture_item.h"

#include <exception>
#include <string>

#include "api/api_manager.h"
#include "api/toast_sink.h"
#include "data/save_system.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/json/json_reading.h"
#include "engine/render/sprite_library.h"
#include "engine/text/utf8.h"
#include "menus/menu_manager.h"
#include "menus/menu_services.h"
#include "menus/menu_sounds.h"
#include "menus/panel_services.h"
#include "menus/player_profile_panel.h"

namespace menus {
namespace {

data::GameData& State() { return data::SaveSystem::Instance().gameData(); }

void SetLoading(bool shown) {
  if (MenuManager* menu = MenuManager::Instance.get()) menu->SetLoadingPanel(shown);
}

}  // namespace

void ProfilePictureItem::Initialize(const data::ProfilePictureData& data, int index, PlayerProfilePanel& panel) {
  profilePictureData = data;
  index_ = index;
  playerProfilePanel = &panel;
  if (picture) picture->SetSprite(engine::Sprites::Load(data.picture));
  // A free avatar counts as owned without an entry in the purchase list, so tapping it skips the
  // wallet.
  isItemPurchase = data.price == 0 || State().GetGameDatabase().profilePicturePurchaseId.Contains(index);
  if (isItemPurchase) {
    if (pricePanel) pricePanel->SetActive(false);
  } else if (priceText) {
    priceText->SetText(std::to_string(data.price));
  }
  if (backImage)
    backImage->SetSprite(index == State().GetProfile().avatarID ? panel.profilePictureSelected
                                                                : panel.profilePictureUnselect);
}

engine::Task<> ProfilePictureItem::OnSelect() {
  PlayClick();
  engine::Ref<ProfilePictureItem> self(this);
  const int index = index_;
  if (!isItemPurchase) {
    bool bought = co_await Services().updateCoin(-profilePictureData.price, false);
    if (!bought) co_return;
    // Owned from now on, whatever becomes of the avatar change.
    State().GetGameDatabase().profilePicturePurchaseId.Add(index);
    if (self) {
      self->isItemPurchase = true;
      if (self->pricePanel) self->pricePanel->SetActive(false);
      if (self->playerProfilePanel) self->playerProfilePanel->UpdateProfileItemEnabled();
    }
    data::SaveSystem::Instance().Save();
  }

  SetLoading(true);
  api::Reply reply;
  if (api::ApiManager* api = api::ApiManager::Instance()) {
    try {
      reply = co_await api->PutProfilePicture(index);
    } catch (const std::exception& e) {
      engine::Log::Error(std::string("The avatar change failed: ") + e.what());
    }
  }
  if (reply && engine::TrimWhiteSpace(engine::ReadJsonText(*reply, "errorCode")) == "NoError") {
    if (self) {
      self->SetProfilePicture();
    } else {
      // The backend holds the new avatar now; so does the save, though no tile is left.
      State().GetProfile().avatarID = index;
      data::SaveSystem::Instance().Save();
    }
  } else {
    api::ShowToast(LocalizedString("connection-error"), 2.0f, true);
  }
  SetLoading(false);
}

void ProfilePictureItem::SetProfilePicture() {
  data::Profile& profile = State().GetProfile();
  PlayerProfilePanel* panel = playerProfilePanel.get();
  if (panel) {
    panel->ChangeProfilePicture(index_);
    // Read before avatarID is overwritten below; the range check covers an ID that has no tile.
    const int previous = profile.avatarID;
    if (previous >= 0 && previous < static_cast<int>(panel->profilePictures.size())) {
      ProfilePictureItem* before = panel->profilePictures[static_cast<size_t>(previous)].get();
      if (before && before->backImage) before->backImage->SetSprite(panel->profilePictureUnselect);
    }
    // Has to follow the reset of the old tile: when the chosen avatar is tapped again both are the
    // same tile, and the reverse order would leave it looking unselected.
    if (backImage) backImage->SetSprite(panel->profilePictureSelected);
  }
  profile.avatarID = index_;
  data::SaveSystem::Instance().Save();
}

}  // namespace menus
