/*
 * Builds the default root and compares two states by content. Records held through shared pointers
 * are compared by what they hold, so separately loaded states can be equal.
 */
#include "data/player_records.h"

namespace data {

// GameData's getters dereference these pointers without a check, so a new root fills all three.
DataKeeper::DataKeeper()
    : gameDatabase(std::make_shared<GameDatabase>()),
      playerActivityDatabase(std::make_shared<PlayerActivityDatabase>()),
      profile(std::make_shared<Profile>()) {}

bool SameContent(const PlayerActivityDatabase& a, const PlayerActivityDatabase& b) {
  // Equal counts are needed before the loop below, which indexes both lists with the same i.
  if (a.totalCollectedFood != b.totalCollectedFood || a.totalKill != b.totalKill || a.totalPlay != b.totalPlay ||
      a.totalPlayTime != b.totalPlayTime || a.totalTaskComplete != b.totalTaskComplete ||
      a.lastTaskIndex != b.lastTaskIndex || !(a.taskSaveData == b.taskSaveData) ||
      a.modeActivities.count() != b.modeActivities.count())
    return false;
  for (int i = 0; i < a.modeActivities.count(); ++i) {
    const auto& x = a.modeActivities[i];
    const auto& y = b.modeActivities[i];
    // With a null on either side, only two nulls match; otherwise the contents decide.
    if (!x || !y ? x != y : !(*x == *y)) return false;
  }
  return true;
}

namespace {
template <class T, class Compare>
bool BothNullOr(const std::shared_ptr<T>& a, const std::shared_ptr<T>& b, Compare same) {
  // Null equals only null.
  if (!a || !b) return a == b;
  return same(*a, *b);
}
}  // namespace

bool SameContent(const DataKeeper& a, const DataKeeper& b) {
  return BothNullOr(a.gameDatabase, b.gameDatabase, [](auto& x, auto& y) { return x == y; }) &&
         BothNullOr(a.playerActivityDatabase, b.playerActivityDatabase,
                    [](auto& x, auto& y) { return SameContent(x, y); }) &&
         BothNullOr(a.profile, b.profile, [](auto& x, auto& y) { return x == y; });
}

}  // namespace data
