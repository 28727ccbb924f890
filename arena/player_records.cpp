#include "arena/player_records.h"

#include "data/game_data.h"
#include "data/save_system.h"
#include "engine/math/saturating.h"
#include "shell/init_manager.h"

namespace arena::PlayerRecords {
namespace {

data::GameData& State() { return data::SaveSystem::Instance().gameData(); }
data::PlayerActivityDatabase& Activity() { return State().GetPlayerActivityDatabase(); }
// The mode set at the moment of the call decides which record is used, and it must have one, since
// the result is dereferenced at once.
data::ModeActivity& CurrentMode() { return *State().GetModeActivity(shell::InitManager::gameMode); }

}  // namespace

int SkinId() { return State().GetGameDatabase().skinId; }
int FoodSkinId() { return State().GetGameDatabase().foodSkinId; }
std::string PlayerName() { return State().GetProfile().playerName.str(); }

void CountMatchStarted() { engine::AddTo(Activity().totalPlay, 1); }

void AddPlayTime(int seconds) {
  engine::AddTo(Activity().totalPlayTime, seconds);
  engine::AddTo(CurrentMode().playTime, seconds);
}

void AddCollectedFood(int food) {
  engine::AddTo(Activity().totalCollectedFood, food);
  engine::AddTo(CurrentMode().collectedFood, food);
}

void CountKill() {
  engine::AddTo(Activity().totalKill, 1);
  engine::AddTo(CurrentMode().kill, 1);
}

void Save() { data::SaveSystem::Instance().Save(); }

}  // namespace arena::PlayerRecords
