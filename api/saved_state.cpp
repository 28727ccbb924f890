/*
 * Forwards to the one SaveSystem instance; no state is kept here.
 */
#include "api/saved_state.h"

#include "data/save_system.h"

namespace api::SavedState {

data::GameData& Holder() { return data::SaveSystem::Instance().gameData(); }

bool Save() { return data::SaveSystem::Instance().Save(); }

}  // namespace api::SavedState
