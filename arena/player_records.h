#pragma once
// The arena's reads and writes of the saved player state: the chosen skins and
// name, the lifetime counters and the current mode's record.

#include <string>

namespace arena::PlayerRecords {

int SkinId();
int FoodSkinId();
// The profile's name; empty when there is none.
std::string PlayerName();

// One more match started (written by the next save).
void CountMatchStarted();
// Whole seconds played, to the lifetime total and the mode's record.
void AddPlayTime(int seconds);
// Food the player ate, to the lifetime total and the mode's record.
void AddCollectedFood(int food);
// One kill by the player, to the lifetime total and the mode's record.
void CountKill();
// Writes the state to the save file.
void Save();

}  // namespace arena::PlayerRecords
