#pragma once
// One avatar tile of the profile panel: its picture, its price badge while it is not
// owned, and the selected or unselected back.

#include "data/catalogs/skin_catalog.h"
#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/task.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text/text.h"

namespace menus {

class PlayerProfilePanel;

class ProfilePictureItem : public engine::Component {
 public:
  // Scene data.
  engine::Ref<engine::Text> priceText;
  engine::Ref<engine::Image> picture;
  engine::ObjectRef pricePanel;
  engine::Ref<engine::Button> button;  // its handler is OnSelect
  engine::Ref<engine::Image> backImage;

  data::ProfilePictureData profilePictureData;

  void Initialize(const data::ProfilePictureData& data, int index, PlayerProfilePanel& panel);
  // Buys the avatar when it is not owned, then asks the backend to make it the
  // player's; only an accepted change is stored.
  engine::Task<> OnSelect();
  // Makes this avatar the chosen one locally.
  void SetProfilePicture();

  int index() const { return index_; }
  bool owned() const { return isItemPurchase; }

 private:
  engine::Ref<PlayerProfilePanel> playerProfilePanel;
  bool isItemPurchase = false;
  int index_ = 0;
};

}  // namespace menus
