/*
 * Builds the skin lists from JSON, copying image paths as plain text without opening the images.
 * Small readers handle the parts with rules of their own: prices, colours and food skins. The four
 * lists are read first and checked for being empty at the end, so a fault inside an entry is
 * reported before an empty list.
 */
#include "data/catalogs/skin_catalog.h"

#include "data/catalogs/catalog_file.h"

namespace data {
namespace {

int Price(const JsonObjectReader& r) {
  int price = r.Int("price");
  RequireNonNegative(price, r.PathOf("price"));
  return price;
}

// The size is checked before any element is read, which keeps the fixed indices 0 to 3 inside the
// array. The path given on a fault is that of the whole colour, not of the single channel.
engine::Vector4 Colour(const nlohmann::json& value, const std::string& path) {
  if (!value.is_array() || value.size() != 4) throw JsonFieldError(path + ": expected [r, g, b, a]");
  engine::Vector4 colour;
  for (int i = 0; i < 4; ++i) {
    float channel = JsonObjectReader::FloatValue(value[static_cast<size_t>(i)], path);
    if (channel < 0 || channel > 1) throw JsonFieldError(path + ": colour channels lie between 0 and 1");
    colour[i] = channel;
  }
  return colour;
}

FoodSkin ReadFoodSkin(const JsonObjectReader& r) {
  FoodSkin skin;
  skin.normalSize = r.Float("normalSize");
  skin.bigSize = r.Float("bigSize");
  skin.minRandomSize = r.Float("minRandomSize");
  skin.maxRandomSize = r.Float("maxRandomSize");
  skin.canUseRandomizedColors = r.Bool("canUseRandomizedColors");
  r.ForEach("availableColors", [&](const nlohmann::json& element, const std::string& path) {
    skin.availableColors.push_back(Colour(element, path));
  });
  skin.mainIcon = r.String("mainIcon");
  r.ForEach("availableIcons", [&](const nlohmann::json& element, const std::string& path) {
    skin.availableIcons.push_back(JsonObjectReader::StringValue(element, path));
  });
  RequireAtLeast(skin.availableIcons.size(), 1, r.PathOf("availableIcons"));
  // Colours are demanded only when the skin draws them at random; with the flag off an empty list
  // is accepted.
  if (skin.canUseRandomizedColors) RequireAtLeast(skin.availableColors.size(), 1, r.PathOf("availableColors"));
  return skin;
}

}  // namespace

SkinCatalog SkinCatalog::FromJson(const JsonObjectReader& root) {
  SkinCatalog catalog;
  root.ForEach("characterSkin", [&](const nlohmann::json& element, const std::string& path) {
    JsonObjectReader r(element, path);
    // The values fill the struct by position, so their order must follow the member order in
    // CharacterSkin; swapping two texts there would still compile. Braces also fix the reading
    // order: head, body, then price.
    catalog.characterSkin.push_back({r.String("head"), r.String("body"), Price(r)});
  });
  root.ForEach("profilePictureDatas", [&](const nlohmann::json& element, const std::string& path) {
    JsonObjectReader r(element, path);
    catalog.profilePictureDatas.push_back({r.String("picture"), Price(r)});
  });
  root.ForEach("availableBackgrounds", [&](const nlohmann::json& element, const std::string& path) {
    JsonObjectReader r(element, path);
    catalog.availableBackgrounds.push_back({r.String("material"), r.String("icon")});
  });
  root.ForEach("availableFoodSkins", [&](const nlohmann::json& element, const std::string& path) {
    catalog.availableFoodSkins.push_back(ReadFoodSkin(JsonObjectReader(element, path)));
  });
  // These lists sit directly in the root object, so the bare field name is already the full path.
  RequireAtLeast(catalog.characterSkin.size(), 1, "characterSkin");
  RequireAtLeast(catalog.profilePictureDatas.size(), 1, "profilePictureDatas");
  RequireAtLeast(catalog.availableBackgrounds.size(), 1, "availableBackgrounds");
  RequireAtLeast(catalog.availableFoodSkins.size(), 1, "availableFoodSkins");
  return catalog;
}

}  // namespace data
