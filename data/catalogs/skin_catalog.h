#pragma once
// The looks the player chooses from: snake skins, avatars, arena floors and food
// skins. Sprites and textures are named by their path under assets/; loading the
// images is the renderer's business, so a catalog never needs the files.

#include <string>
#include <vector>

#include "data/json_object_reader.h"
#include "engine/math/math.h"

namespace data {

struct CharacterSkin {
  std::string head;
  std::string body;  // one body segment
  int price = 0;     // 0: free and owned from the start
};

struct ProfilePictureData {
  std::string picture;
  int price = 0;
};

struct PitSkin {
  std::string material;  // the floor's tiling texture
  std::string icon;      // its button in the customization panel
};

struct FoodSkin {
  float normalSize = 1;  // size ratio of a normal food
  float bigSize = 3;     // size ratio of a ghost food
  float minRandomSize = 0.3f;
  float maxRandomSize = 0.8f;
  bool canUseRandomizedColors = false;
  std::vector<engine::Vector4> availableColors;  // RGBA, 0 to 1
  std::string mainIcon;                          // the customization button
  std::vector<std::string> availableIcons;       // every food draws one
};

struct SkinCatalog {
  std::vector<CharacterSkin> characterSkin;
  std::vector<ProfilePictureData> profilePictureDatas;
  std::vector<PitSkin> availableBackgrounds;
  std::vector<FoodSkin> availableFoodSkins;

  // From the catalog file's root object; throws JsonFieldError. Every list needs an
  // entry (look-ups fall back to entry 0), every food skin an icon, and a food skin
  // with random colours a colour.
  static SkinCatalog FromJson(const JsonObjectReader& root);
};

}  // namespace data
