/*
 * Turns enumeration values into text for log lines. Each EnumName overload passes its own name
 * table and the number of its first entry to NameOrNumber, so the tables must keep the order of
 * the enumerators.
 */
#include "data/game_enums.h"

#include <array>
#include <string_view>

namespace data {
namespace {

template <size_t N>
std::string NameOrNumber(const std::array<std::string_view, N>& names, int32_t first, int32_t value) {
  // Subtracts in 64 bits, because INT32_MIN - 1 would overflow an int32_t.
  int64_t index = static_cast<int64_t>(value) - first;
  if (index >= 0 && index < static_cast<int64_t>(N)) return std::string(names[static_cast<size_t>(index)]);
  return std::to_string(value);
}

}  // namespace

std::string EnumName(GameMode value) {
  static constexpr std::array<std::string_view, 8> names{"QuickPlay",    "Infinity", "BossHunt", "GetTo",
                                                         "BattleRoyale", "Night",    "Speed",    "None"};
  // GameMode starts at 1: QuickPlay gives index 0, while a stored 0 gives index -1 and prints as
  // "0".
  return NameOrNumber(names, 1, static_cast<int32_t>(value));
}

std::string EnumName(BoosterTypes value) {
  static constexpr std::array<std::string_view, 5> names{"Unzoom", "Magnet", "ScoreMultiplier", "ExtraSpeed", "Shield"};
  return NameOrNumber(names, 0, static_cast<int32_t>(value));
}

std::string EnumName(TaskTypes value) {
  static constexpr std::array<std::string_view, 4> names{"Food", "Kill", "PlayGame", "Score"};
  return NameOrNumber(names, 0, static_cast<int32_t>(value));
}

std::string EnumName(TaskMode value) {
  // Unlike GameMode, this starts at 0 with Total, so the first number is 0.
  static constexpr std::array<std::string_view, 8> names{"Total", "QuickPlay",    "Infinity", "BossHunt",
                                                         "GetTo", "BattleRoyale", "Night",    "Speed"};
  return NameOrNumber(names, 0, static_cast<int32_t>(value));
}

std::string EnumName(Language value) {
  static constexpr std::array<std::string_view, 2> names{"English", "Farsi"};
  return NameOrNumber(names, 0, static_cast<int32_t>(value));
}

}  // namespace data
