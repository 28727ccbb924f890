#pragma once
// The five boosters: their shop entries and their stat tables by upgrade stage.

#include <string>
#include <vector>

#include "data/game_enums.h"
#include "data/json_object_reader.h"

namespace data {

enum class StatType : int32_t { Time = 0, None = 1 };
enum class CurrencyType : int32_t { coin = 0 };
std::string EnumName(StatType value);
std::string EnumName(CurrencyType value);

struct StatAmount {
  float amount = 0;       // for Time: the booster's duration in seconds
  bool hasPrice = false;  // designer flag, not read by the game
  float price = 0;        // coins to upgrade from this stage to the next
  CurrencyType currencyType = CurrencyType::coin;
};

struct StatInfo {
  std::string name;  // designer label
  StatType statType = StatType::Time;
  std::vector<StatAmount> statAmounts;  // entry s is stage s
};

class Stats {
 public:
  std::vector<StatInfo> statInfo;

  // Stage `index` of the first row of that type. An index beyond the row answers its
  // last stage (a table shortened after players upgraded), a negative one stage 0;
  // no row of that type answers an all-zero stage, without a log.
  StatAmount GetStatAmount(StatType type, int index) const;
  // The first row of that type; none logs "type =<name>is not Avilable!!".
  const StatInfo* GetStatInfo(StatType type) const;
};

struct BoosterData {
  std::string key;   // localization key of the name
  std::string icon;  // sprite, a path under assets/
  BoosterTypes boosterTypes = BoosterTypes::Unzoom;
  Stats stats;
  int buyPrice = 0;  // coins for one unit
  int vfxId = 0;     // arena effect played when a pickup of it is taken
};

class BoosterDatabase {
 public:
  // The order of the match's buttons and pickups and of the shop's rows.
  std::vector<BoosterData> boosterData;

  // The stat at the player's saved upgrade stage of that booster; a booster
  // missing from the catalog logs "type =<name>is not avilable!!" and answers -1.
  float GetCurrentBoosterStatByType(BoosterTypes boosterType, StatType statType) const;
  // The stat table of the first entry of that type; none logs as above.
  const Stats* GetBoosterStatByType(BoosterTypes type) const;

  // From the catalog file's root object; throws JsonFieldError.
  static BoosterDatabase FromJson(const JsonObjectReader& root);
};

}  // namespace data
