/*
 * Answers skin look-ups from lists copied out of a catalog, through one bounds check that turns a
 * bad index into entry 0. The handle follows the SkinManager that woke last, so the look-ups
 * reached through Instance change with the scene. Only the background look-up takes its index from
 * the saved state; the others get theirs from the caller.
 */
#include "data/skin_manager.h"

#include "data/save_system.h"
#include "engine/core/log.h"
#include "engine/core/random.h"

namespace data {
namespace {

engine::Ref<engine::Component> g_instance;

// Entry `index`, or entry 0 with an error line when the index is outside the list.
template <class T>
const T& Checked(const std::vector<T>& list, int index, const char* what) {
  // The sign is tested first so that the cast sees no negative value. With 5 entries, index 4 is
  // answered as it is, while 5 and -2 are logged and give entry 0.
  if (index >= 0 && static_cast<size_t>(index) < list.size()) return list[static_cast<size_t>(index)];
  engine::Log::Error(std::string(what) + " " + std::to_string(index) + " is not in the catalog of " +
                     std::to_string(list.size()) + "; showing the first");
  // Static because a reference is returned: an empty list still needs an object that outlives the
  // call. Each T has its own default-constructed one.
  static const T none{};
  return list.empty() ? none : list.front();
}

}  // namespace

SkinManager::SkinManager(const SkinCatalog& catalog)
    : characterSkin(catalog.characterSkin),
      profilePictureDatas(catalog.profilePictureDatas),
      availableBackgrounds(catalog.availableBackgrounds),
      availableFoodSkins(catalog.availableFoodSkins) {}

SkinManager* SkinManager::Instance() { return dynamic_cast<SkinManager*>(g_instance.get()); }

void SkinManager::Awake() {
  g_instance = this;
  // Counted here and not in the constructor, so the total reads 0 until Awake.
  totalAvailableSkins = static_cast<int>(characterSkin.size());
}

void SkinManager::OnDestroy() {
  // When the next scene's manager wakes before this one is destroyed, the handle already names the
  // new one and must stay.
  if (Instance() == this) g_instance.Reset();
}

const CharacterSkin& SkinManager::SkinAt(int skinID) const {
  // Replaced before the check, so -1 is not logged as a bad index; any other negative number is.
  if (skinID == -1) skinID = engine::Random::Range(0, static_cast<int>(characterSkin.size()));
  return Checked(characterSkin, skinID, "Snake skin");
}

const std::string& SkinManager::GetHeadSkin(int skinID) const { return SkinAt(skinID).head; }
const std::string& SkinManager::GetBodySkin(int skinID) const { return SkinAt(skinID).body; }

const std::string& SkinManager::GetBackground() const {
  // Instance makes a SaveSystem when none is alive, so this look-up can create an object, and the
  // index then comes from a state into which no file was loaded.
  int floor = SaveSystem::Instance().gameData().GetGameDatabase().pilSkinId;
  return Checked(availableBackgrounds, floor, "Floor").material;
}

const FoodSkin& SkinManager::GetFoodSkin(int foodSkinId) const {
  return Checked(availableFoodSkins, foodSkinId, "Food skin");
}

const ProfilePictureData& SkinManager::GetProfilePicture(int avatarID) const {
  return Checked(profilePictureDatas, avatarID, "Avatar");
}

}  // namespace data
