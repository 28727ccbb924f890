#pragma once
// Registers every scene of the game with its build index.

namespace engine {
class SceneManager;
}

namespace content {

void RegisterScenes(engine::SceneManager& scenes);

}  // namespace content
