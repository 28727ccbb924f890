#include "content/scenes.h"

#include "content/game_scene.h"
#include "content/menu_scene.h"
#include "engine/core/scene_manager.h"

namespace content {

void RegisterScenes(engine::SceneManager& scenes) {
  // The game's scenes join here as they are built; until then the window opens on
  // an empty scene.
  scenes.Register("Empty", 0, [] {});
  scenes.Register("Menu", 2, BuildMenuScene);
  scenes.Register("Game", 3, BuildGameScene);
}

}  // namespace content
