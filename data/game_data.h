#pragma once
// The holder of the saved state: the one current root and the look-ups every
// subsystem uses. None of these saves; whoever changes the state saves right after.

#include <memory>

#include "data/player_records.h"
#include "engine/core/event.h"

namespace data {

class GameData {
 public:
  GameData() = default;  // a fresh default state
  explicit GameData(DataKeeper root) : root_(std::move(root)) {}

  DataKeeper& GetDataKeeper() { return root_; }
  const DataKeeper& GetDataKeeper() const { return root_; }
  // Replaces the whole state (a downloaded backup, a fresh start), then raises
  // `replaced`.
  void SetDataKeeper(DataKeeper value) {
    root_ = std::move(value);
    replaced.Raise();
  }
  // For whoever mirrors a saved value outside the state (the live sound and music
  // switches): it takes the value again from the new state.
  engine::Event<> replaced;

  GameDatabase& GetGameDatabase() { return *root_.gameDatabase; }
  PlayerActivityDatabase& GetPlayerActivityDatabase() { return *root_.playerActivityDatabase; }
  Profile& GetProfile() { return *root_.profile; }
  void SetProfile(Profile value) { root_.profile = std::make_shared<Profile>(std::move(value)); }
  void SetGameDatabase(GameDatabase value) { root_.gameDatabase = std::make_shared<GameDatabase>(std::move(value)); }
  // Under the same name, as its callers know it: replaces the activity record.
  void SetGameDatabase(PlayerActivityDatabase value) {
    root_.playerActivityDatabase = std::make_shared<PlayerActivityDatabase>(std::move(value));
  }

  // The saved slot of a booster type in the live state (SaveSystem's holder). A type
  // outside the five logs "Type =<name>Dosent Exist" and answers the unzoom slot.
  static BoosterSaveData& GetBoosterByType(BoosterTypes type);
  // The record of a mode, appended (unsaved) when the mode has none yet. When a
  // restored state holds two records of one mode, the first one counts.
  std::shared_ptr<ModeActivity> GetModeActivity(GameMode gameMode);

 private:
  DataKeeper root_;
};

}  // namespace data
