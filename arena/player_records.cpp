#include "arena/player_records.h"

namespace arena::PlayerRecords {

int SkinId() { return 0; }
int FoodSkinId() { return 0; }
std::string PlayerName() { return {}; }
void CountMatchStarted() {}
void AddPlayTime(int) {}
void AddCollectedFood(int) {}
void CountKill() {}
void Save() {}

}  // namespace arena::PlayerRecords
