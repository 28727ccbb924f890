#pragma once
// The menu's profile panel: level and lifetime statistics, the nickname editor and
// the avatar tiles. A new nickname or avatar is stored only once the backend has
// accepted it; an avatar that is not owned is bought through the coin wallet first.

#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/objects.h"
#include "engine/core/task.h"
#include "engine/render/sprite.h"
#include "engine/ui/image.h"
#include "engine/ui/input_field.h"
#include "engine/ui/text/text.h"

namespace menus {

class ProfilePictureItem;

class PlayerProfilePanel : public engine::Component {
 public:
  // Scene data.
  engine::SpritePtr profilePictureSelected;
  engine::SpritePtr profilePictureUnselect;
  engine::Ref<engine::Image> profilePanelProfilePicture;
  engine::ObjectRef profileContent;
  const engine::ObjectTemplate* profileItemPrefab = nullptr;  // carries a ProfilePictureItem
  engine::Ref<engine::InputField> playerNameInputfieldUI;
  engine::Ref<engine::Text> profilePanelLevel;
  engine::Ref<engine::Text> gamesPlayedText;
  engine::Ref<engine::Text> totalPlayTimeText;
  engine::Ref<engine::Text> totalKillsText;
  engine::Ref<engine::Text> collectedFoodText;

  // The tiles in catalog order.
  std::vector<engine::Ref<ProfilePictureItem>> profilePictures;

  // Builds the tiles and fills the panel; once, before the panel's first frame.
  void IntializeProfile();
  // Shows avatar `index` in the menu header and on the panel.
  void ChangeProfilePicture(int index);
  void UpdatePlayernameOnUI();
  // A tile can be tapped when the balance reaches its price, owned or not.
  void UpdateProfileItemEnabled();
  // Bound to the end of an edit of the nickname. A name the player did not edit
  // (the field's text as the panel put it there, a saved name too long for the
  // field cut short) is not sent.
  engine::Task<> OnFinishedEditingUsernameUI(std::string value);

 protected:
  void Start() override { IntializeProfile(); }

 private:
  std::string playerName;
  std::string fieldName_;  // the field's text as the panel last set it
};

}  // namespace menus
