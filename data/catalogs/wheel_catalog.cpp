/*
 * Reads the wheel's prize records and its slots, which name prizes by type. The records must be
 * listed in the numeric order of their types, so that a type can serve directly as an index into
 * them. Together the order check on each record and the count check after the loop ensure that
 * every type has exactly one record. The slots are read last and carry no such order.
 */
#include "data/catalogs/wheel_catalog.h"

#include "data/catalogs/catalog_file.h"

namespace data {
namespace {

// The size comes from WheelCatalog, so a new type needs both the count raised and a line here;
// with too few lines the rest of the array would silently be filled with the value 0.
constexpr std::array<WheelItemTypes, WheelCatalog::kTypeCount> kWheelItemTypes = {
    WheelItemTypes::UnzoomBooster_1x,
    WheelItemTypes::MagnetBooster_1x,
    WheelItemTypes::ScoreMultiplierBooster_1x,
    WheelItemTypes::ExtraSpeedMultiplier_1x,
    WheelItemTypes::Shield_1x,
    WheelItemTypes::CoinPrize_10x,
    WheelItemTypes::CoinPrize_50x,
    WheelItemTypes::CoinPrize_200x,
};

}  // namespace

// These strings are what the catalog file must contain, and they also appear in the message about
// a misplaced record.
std::string EnumName(WheelItemTypes value) {
  switch (value) {
    case WheelItemTypes::UnzoomBooster_1x:
      return "UnzoomBooster_1x";
    case WheelItemTypes::MagnetBooster_1x:
      return "MagnetBooster_1x";
    case WheelItemTypes::ScoreMultiplierBooster_1x:
      return "ScoreMultiplierBooster_1x";
    case WheelItemTypes::ExtraSpeedMultiplier_1x:
      return "ExtraSpeedMultiplier_1x";
    case WheelItemTypes::Shield_1x:
      return "Shield_1x";
    case WheelItemTypes::CoinPrize_10x:
      return "CoinPrize_10x";
    case WheelItemTypes::CoinPrize_50x:
      return "CoinPrize_50x";
    case WheelItemTypes::CoinPrize_200x:
      return "CoinPrize_200x";
  }
  return std::to_string(static_cast<int32_t>(value));
}

WheelCatalog WheelCatalog::FromJson(const JsonObjectReader& root) {
  WheelCatalog catalog;
  root.ForEach("wheelItemDatas", [&](const nlohmann::json& element, const std::string& path) {
    JsonObjectReader r(element, path);
    WheelItemTypes type = EnumFromName(r.Field("wheelItemType"), r.PathOf("wheelItemType"), kWheelItemTypes);
    // The records are looked up by type, so each must sit at its type's index.
    if (static_cast<size_t>(type) != catalog.wheelItemDatas.size())
      throw JsonFieldError(r.PathOf("wheelItemType") + ": expected " +
                           EnumName(static_cast<WheelItemTypes>(catalog.wheelItemDatas.size())));
    WheelItemData item;
    item.wheelItemIcon = r.String("wheelItemIcon");
    item.wheelItemValue = r.Int("wheelItemValue");
    RequireNonNegative(item.wheelItemValue, r.PathOf("wheelItemValue"));
    item.wheelItemDescription = r.String("wheelItemDescription");
    catalog.wheelItemDatas.push_back(std::move(item));
  });
  if (catalog.wheelItemDatas.size() != static_cast<size_t>(kTypeCount))
    throw JsonFieldError(root.PathOf("wheelItemDatas") + ": expected " + std::to_string(kTypeCount) + " records");
  root.ForEach("slots", [&](const nlohmann::json& element, const std::string& path) {
    // A type may fill several slots, or none, since only its name is checked.
    catalog.slots.push_back(EnumFromName(element, path, kWheelItemTypes));
  });
  // The count must match exactly, so both a short and an overlong list are refused.
  if (catalog.slots.size() != static_cast<size_t>(kSlotCount))
    throw JsonFieldError(root.PathOf("slots") + ": expected " + std::to_string(kSlotCount) + " slots");
  return catalog;
}

}  // namespace data
