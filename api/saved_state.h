#pragma once
// Where the backend client reads and writes the saved state: the save service's
// holder, written back with a whole save.

#include "data/game_data.h"

namespace api::SavedState {

data::GameData& Holder();
// False (the save service has logged why) when the file could not be written.
bool Save();

}  // namespace api::SavedState
