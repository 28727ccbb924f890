#include "shell/init_manager.h"

namespace shell {

data::GameMode InitManager::gameMode = static_cast<data::GameMode>(0);

}  // namespace shell
