#pragma once
// Where the backend client reads and writes the saved state: the save service's
// holder, written back with a whole save.

#include "data/game_data.h"

namespace api::SavedState {

data::GameData& Holder();
// Returns once the state is on disk, so that what a request is about to report
// (a pending coin gain) survives a crash while the request is out. False (the save
// service has logged why) when the file could not be written.
bool Save();

}  // namespace api::SavedState
