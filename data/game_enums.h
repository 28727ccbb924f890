#pragma once
// The enumerations the saved state holds. Each is a 32-bit number on file and in
// the backup text; a value outside the named ones is kept as it is and shows as its
// decimal number in log lines.

#include <cstdint>
#include <string>

namespace data {

enum class GameMode : int32_t {
  QuickPlay = 1,
  Infinity = 2,
  BossHunt = 3,
  GetTo = 4,
  BattleRoyale = 5,
  Night = 6,
  Speed = 7,
  None = 8
};
enum class BoosterTypes : int32_t { Unzoom = 0, Magnet = 1, ScoreMultiplier = 2, ExtraSpeed = 3, Shield = 4 };
enum class TaskTypes : int32_t { Food = 0, Kill = 1, PlayGame = 2, Score = 3 };
// Total counts over all modes; the others carry the numbers of GameMode.
enum class TaskMode : int32_t {
  Total = 0,
  QuickPlay = 1,
  Infinity = 2,
  BossHunt = 3,
  GetTo = 4,
  BattleRoyale = 5,
  Night = 6,
  Speed = 7
};
enum class Language : int32_t { English = 0, Farsi = 1 };

// The value's name ("QuickPlay"), or its decimal number when it has none.
std::string EnumName(GameMode value);
std::string EnumName(BoosterTypes value);
std::string EnumName(TaskTypes value);
std::string EnumName(TaskMode value);
std::string EnumName(Language value);

}  // namespace data
