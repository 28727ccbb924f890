#pragma once
// The wheel of fortune's designer data: one prize record per slot type, in the
// order of the types, and the type of each of the 16 slots in the wheel's order
// (slot k rests under the indicator at -22.5 × k degrees).

#include <array>
#include <string>
#include <vector>

#include "data/json_object_reader.h"

namespace data {

enum class WheelItemTypes : int32_t {
  UnzoomBooster_1x = 0,
  MagnetBooster_1x = 1,
  ScoreMultiplierBooster_1x = 2,
  ExtraSpeedMultiplier_1x = 3,
  Shield_1x = 4,
  CoinPrize_10x = 5,
  CoinPrize_50x = 6,
  CoinPrize_200x = 7,
};
// The enum name; a value outside the list prints as its number.
std::string EnumName(WheelItemTypes value);

struct WheelItemData {
  std::string wheelItemIcon;         // sprite, a path under assets/
  int wheelItemValue = 0;            // booster units or coins per factor
  std::string wheelItemDescription;  // localization key
};

struct WheelCatalog {
  static constexpr int kTypeCount = 8;
  static constexpr int kSlotCount = 16;

  std::vector<WheelItemData> wheelItemDatas;  // indexed by WheelItemTypes
  std::vector<WheelItemTypes> slots;          // kSlotCount entries, in wheel order

  // From the catalog file's root object; throws JsonFieldError. Every type has its
  // record, in type order, and the wheel has exactly kSlotCount slots.
  static WheelCatalog FromJson(const JsonObjectReader& root);
};

}  // namespace data
