#include "data/catalogs/booster_database.h"

#include <algorithm>

#include "data/catalogs/catalog_file.h"
#include "data/game_data.h"
#include "engine/core/log.h"

namespace data {

// The names are also the spellings accepted in the catalog: EnumFromName compares them exactly,
// case included, so renaming one here makes files with the old name fail to load.
std::string EnumName(StatType value) {
  switch (value) {
    case StatType::Time:
      return "Time";
    case StatType::None:
      return "None";
  }
  return std::to_string(static_cast<int32_t>(value));
}

std::string EnumName(CurrencyType value) {
  return value == CurrencyType::coin ? "coin" : std::to_string(static_cast<int32_t>(value));
}

StatAmount Stats::GetStatAmount(StatType type, int index) const {
  for (const StatInfo& row : statInfo) {
    if (row.statType != type) continue;
    // Must come before the clamp: an empty row would give it an upper bound of -1, below the lower
    // bound 0, which std::clamp does not allow.
    if (row.statAmounts.empty()) return {};
    int last = static_cast<int>(row.statAmounts.size()) - 1;
    // With three stages, index 5 is held to 2 and index -2 to 0.
    return row.statAmounts[static_cast<size_t>(std::clamp(index, 0, last))];
  }
  return {};
}

// The pointer leads into statInfo, so it is good only until that vector changes or its owner goes
// away.
const StatInfo* Stats::GetStatInfo(StatType type) const {
  for (const StatInfo& row : statInfo)
    if (row.statType == type) return &row;
  engine::Log::Error("type =" + EnumName(type) + "is not Avilable!!");
  return nullptr;
}

// A missing booster gives -1, but a booster without a row of `statType` gives 0 through
// GetStatAmount, so callers can tell the two apart.
float BoosterDatabase::GetCurrentBoosterStatByType(BoosterTypes boosterType, StatType statType) const {
  for (const BoosterData& booster : boosterData) {
    if (booster.boosterTypes != boosterType) continue;
    int stage = GameData::GetBoosterByType(boosterType).upgradeStage;
    return booster.stats.GetStatAmount(statType, stage).amount;
  }
  engine::Log::Error("type =" + EnumName(boosterType) + "is not avilable!!");
  return -1;
}

const Stats* BoosterDatabase::GetBoosterStatByType(BoosterTypes type) const {
  for (const BoosterData& booster : boosterData)
    if (booster.boosterTypes == type) return &booster.stats;
  engine::Log::Error("type =" + EnumName(type) + "is not avilable!!");
  return nullptr;
}

namespace {

constexpr std::array<BoosterTypes, 5> kBoosterTypes = {BoosterTypes::Unzoom, BoosterTypes::Magnet,
                                                       BoosterTypes::ScoreMultiplier, BoosterTypes::ExtraSpeed,
                                                       BoosterTypes::Shield};

StatAmount ReadStage(const JsonObjectReader& r) {
  StatAmount stage;
  stage.amount = r.Float("amount");
  RequireNonNegative(stage.amount, r.PathOf("amount"));
  stage.hasPrice = r.Bool("hasPrice");
  stage.price = r.Float("price");
  RequireNonNegative(stage.price, r.PathOf("price"));
  stage.currencyType = EnumFromName(r.Field("currencyType"), r.PathOf("currencyType"), std::array{CurrencyType::coin});
  return stage;
}

StatInfo ReadRow(const JsonObjectReader& r) {
  StatInfo row;
  row.name = r.String("name");
  row.statType = EnumFromName(r.Field("statType"), r.PathOf("statType"), std::array{StatType::Time, StatType::None});
  r.ForEach("statAmounts", [&](const nlohmann::json& element, const std::string& path) {
    row.statAmounts.push_back(ReadStage(JsonObjectReader(element, path)));
  });
  // Gives each loaded row a stage to answer with, so GetStatAmount's empty case concerns only rows
  // built in another way.
  RequireAtLeast(row.statAmounts.size(), 1, r.PathOf("statAmounts"));
  return row;
}

}  // namespace

BoosterDatabase BoosterDatabase::FromJson(const JsonObjectReader& root) {
  BoosterDatabase db;
  root.ForEach("boosterData", [&](const nlohmann::json& element, const std::string& path) {
    JsonObjectReader r(element, path);
    BoosterData booster;
    booster.key = r.String("key");
    booster.icon = r.String("icon");
    booster.boosterTypes = EnumFromName(r.Field("boosterTypes"), r.PathOf("boosterTypes"), kBoosterTypes);
    JsonObjectReader stats = r.Object("stats");
    stats.ForEach("statInfo", [&](const nlohmann::json& row, const std::string& rowPath) {
      booster.stats.statInfo.push_back(ReadRow(JsonObjectReader(row, rowPath)));
    });
    // The shop counts the stages of the first row.
    RequireAtLeast(booster.stats.statInfo.size(), 1, stats.PathOf("statInfo"));
    booster.buyPrice = r.Int("buyPrice");
    RequireNonNegative(booster.buyPrice, r.PathOf("buyPrice"));
    booster.vfxId = r.Int("vfxId");
    // -1 asks the arena for an effect picked at random.
    if (booster.vfxId < -1) throw JsonFieldError(r.PathOf("vfxId") + ": must be an effect id or -1 (any effect)");
    db.boosterData.push_back(std::move(booster));
  });
  return db;
}

}  // namespace data
