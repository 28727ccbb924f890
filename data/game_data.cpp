/*
 * Finds booster slots in SaveSystem's live state and mode records in this object's own root.
 */
#include "data/game_data.h"

#include "data/save_system.h"
#include "engine/core/log.h"

namespace data {

BoosterSaveData& GameData::GetBoosterByType(BoosterTypes type) {
  GameDatabase& db = SaveSystem::Instance().gameData().GetGameDatabase();
  switch (type) {
    case BoosterTypes::Unzoom:
      return db.unzoom;
    case BoosterTypes::Magnet:
      return db.magnet;
    case BoosterTypes::ScoreMultiplier:
      return db.scoreMultiple;
    case BoosterTypes::ExtraSpeed:
      return db.extraSpeed;
    case BoosterTypes::Shield:
      return db.shield;
  }
  // Reached only by a value outside the five cases: 9 logs "Type =9Dosent Exist".
  engine::Log::Error("Type =" + EnumName(type) + "Dosent Exist");
  return db.unzoom;
}

std::shared_ptr<ModeActivity> GameData::GetModeActivity(GameMode gameMode) {
  auto& modes = GetPlayerActivityDatabase().modeActivities;
  for (const auto& mode : modes)
    if (mode && mode->gameMode == gameMode) return mode;
  auto created = std::make_shared<ModeActivity>(gameMode);
  // The list and the caller share the new record, so later changes through the pointer show in the
  // list.
  modes.Add(created);
  return created;
}

}  // namespace data
