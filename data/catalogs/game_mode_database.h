#pragma once
// The game-mode cards of the menu and the event mode of each day of the month.

#include <string>
#include <vector>

#include "data/game_enums.h"
#include "data/json_object_reader.h"

namespace data {

struct GameModeData {
  std::string name;              // localization key of the title
  std::string description;       // localization key of the description
  std::string icon;              // sprite, a path under assets/
  std::string uiBackgroundItem;  // sprite, a path under assets/
  GameMode gameMode = GameMode::QuickPlay;
};

class GameModeDatabase {
 public:
  static constexpr size_t kRegularModes = 3;
  static constexpr size_t kDaysOfMonth = 31;

  // The first three entries are the regular modes of the menu.
  std::vector<GameModeData> gameModeDatas;
  // Entry d - 1 is the event mode of local day d.
  std::vector<GameMode> monthlyGameModes;

  // The first entry of that mode; a missing mode logs "Gamem Mode:<name> not Find"
  // and answers the first entry.
  const GameModeData& GetGameModeByType(GameMode gameMode) const;

  // From the catalog file's root object; throws JsonFieldError.
  static GameModeDatabase FromJson(const JsonObjectReader& root);
};

}  // namespace data
