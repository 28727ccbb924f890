/*
 * Reads the mode cards and the day-by-day event modes, and finds a card by its mode. Both lists
 * are checked for length while loading, so code that indexes them by menu position or day can rely
 * on the entries being there.
 */
#include "data/catalogs/game_mode_database.h"

#include "data/catalogs/catalog_file.h"
#include "engine/core/log.h"

namespace data {
namespace {
constexpr std::array<GameMode, 8> kGameModes = {GameMode::QuickPlay, GameMode::Infinity,     GameMode::BossHunt,
                                                GameMode::GetTo,     GameMode::BattleRoyale, GameMode::Night,
                                                GameMode::Speed,     GameMode::None};
}

// The result is a reference into gameModeDatas, or to a static default card when the list is
// empty, so there is something to refer to even before a catalog is loaded.
const GameModeData& GameModeDatabase::GetGameModeByType(GameMode gameMode) const {
  for (const GameModeData& data : gameModeDatas)
    if (data.gameMode == gameMode) return data;
  engine::Log::Error("Gamem Mode:" + EnumName(gameMode) + " not Find");
  static const GameModeData none;
  return gameModeDatas.empty() ? none : gameModeDatas.front();
}

GameModeDatabase GameModeDatabase::FromJson(const JsonObjectReader& root) {
  GameModeDatabase db;
  root.ForEach("gameModeDatas", [&](const nlohmann::json& element, const std::string& path) {
    JsonObjectReader r(element, path);
    GameModeData data;
    data.name = r.String("name");
    data.description = r.String("description");
    data.icon = r.String("icon");
    data.uiBackgroundItem = r.String("uiBackgroundItem");
    data.gameMode = EnumFromName(r.Field("gameMode"), r.PathOf("gameMode"), kGameModes);
    db.gameModeDatas.push_back(std::move(data));
  });
  RequireAtLeast(db.gameModeDatas.size(), kRegularModes, "gameModeDatas");
  root.ForEach("monthlyGameModes", [&](const nlohmann::json& element, const std::string& path) {
    db.monthlyGameModes.push_back(EnumFromName(element, path, kGameModes));
  });
  // Day d reads entry d - 1, so day 31 needs entry 30; a longer list is refused too, which
  // RequireAtLeast would let through.
  if (db.monthlyGameModes.size() != kDaysOfMonth)
    throw JsonFieldError("monthlyGameModes: needs " + std::to_string(kDaysOfMonth) + " entries, has " +
                         std::to_string(db.monthlyGameModes.size()));
  return db;
}

}  // namespace data
