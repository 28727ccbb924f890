/*
 * Looks for the tagged object in Awake and requests the boot scene if none exists.
 */
#include "shell/init_loader.h"

#include "engine/core/engine.h"
#include "engine/core/objects.h"
#include "engine/core/scene_manager.h"

namespace shell {

void InitLoader::Awake() {
  if (!engine::FindWithTag("MusicPlayer")) engine::Engine::Current().scenes().LoadScene("Init");
}

}  // namespace shell
