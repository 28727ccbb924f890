#include "content/scenes.h"

#include "content/game_scene.h"
#include "content/init_scene.h"
#include "content/menu_scene.h"
#include "content/skins_scene.h"
#include "content/splash_scene.h"
#include "engine/core/scene_manager.h"

namespace content {

void RegisterScenes(engine::SceneManager& scenes) {
  scenes.Register(kSplashSceneName, 0, BuildSplashScene);
  scenes.Register("Init", 1, BuildInitScene);
  scenes.Register("Menu", 2, BuildMenuScene);
  scenes.Register("Game", 3, BuildGameScene);
  scenes.Register("Skins", 4, BuildSkinsScene);
}

}  // namespace content
