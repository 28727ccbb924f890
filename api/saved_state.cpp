#include "api/saved_state.h"

#include "data/save_system.h"

namespace api::SavedState {

data::GameData& Holder() { return data::SaveSystem::Instance().gameData(); }

bool Save() {
  data::SaveSystem& save = data::SaveSystem::Instance();
  return save.Save() && save.WaitForSaves();
}

}  // namespace api::SavedState
