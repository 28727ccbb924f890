/*
 * Steps one build index past the active scene, so index 0 leads to 1.
 */
#include "shell/splash_manager.h"

#include "engine/core/engine.h"
#include "engine/core/scene_manager.h"

namespace shell {

void SplashManager::LoadNextScene() {
  engine::SceneManager& scenes = engine::Engine::Current().scenes();
  scenes.LoadScene(scenes.activeScene().buildIndex + 1);
}

}  // namespace shell
