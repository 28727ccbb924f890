#pragma once
// The skin catalog of the current scene (the menu and the match each hold one):
// sprite and material look-ups by index. Indices come from the saved state, which a
// restored backup or the backend may fill with values outside the catalog; such an
// index logs an error and answers entry 0, and the saved value stays as it is.

#include <string>
#include <vector>

#include "data/catalogs/skin_catalog.h"
#include "engine/core/component.h"

namespace data {

class SkinManager : public engine::Component {
 public:
  explicit SkinManager(const SkinCatalog& catalog);

  // The current scene's catalog, or null.
  static SkinManager* Instance();

  std::vector<CharacterSkin> characterSkin;
  std::vector<ProfilePictureData> profilePictureDatas;
  std::vector<PitSkin> availableBackgrounds;
  std::vector<FoodSkin> availableFoodSkins;
  int totalAvailableSkins = 0;  // bots draw their skin from 0 to this count - 1

  // -1 picks a skin at random for this call alone (head and body independently).
  const std::string& GetHeadSkin(int skinID) const;
  const std::string& GetBodySkin(int skinID) const;
  // The floor material of the saved pilSkinId.
  const std::string& GetBackground() const;
  const FoodSkin& GetFoodSkin(int foodSkinId) const;
  const ProfilePictureData& GetProfilePicture(int avatarID) const;

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  const CharacterSkin& SkinAt(int skinID) const;
};

}  // namespace data
