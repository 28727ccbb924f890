#pragma once
// Scenes registered by name and build index, built in code. Loading a scene ends
// every object that is not persistent, then builds the new one: every creation hook
// of the scene runs before any Start.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/event.h"
#include "engine/core/task.h"

namespace engine {

class Engine;

struct SceneInfo {
  std::string name;
  int buildIndex = -1;
};

class SceneManager {
 public:
  using Builder = std::function<void()>;

  explicit SceneManager(Engine& engine) : engine_(engine) {}

  void Register(std::string name, int buildIndex, Builder builder);
  bool Has(std::string_view name) const;
  int sceneCount() const { return static_cast<int>(scenes_.size()); }
  // The scene with that build index, or none.
  const SceneInfo* Find(int buildIndex) const;
  const SceneInfo* Find(std::string_view name) const;
  const SceneInfo& activeScene() const { return active_; }

  // Loads at the end of the current frame (at once when no frame is running).
  // An unknown scene is refused with a log line.
  bool LoadScene(std::string_view name);
  bool LoadScene(int buildIndex);
  // Completes once the scene has loaded; throws std::runtime_error for an unknown scene.
  Task<> LoadSceneAsync(std::string_view name);
  Task<> LoadSceneAsync(int buildIndex);

  // Raised after each load, with the loaded scene.
  Event<const SceneInfo&> sceneLoaded;

  // Runs once, after the creation hooks of the first scene and before its first frame.
  void AddStartupHook(std::function<void()> hook) { startupHooks_.push_back(std::move(hook)); }

  // Called by the frame loop.
  void PerformPendingLoad();
  bool hasPendingLoad() const { return !pending_.name.empty(); }

 private:
  struct Entry {
    SceneInfo info;
    Builder builder;
  };
  struct LoadAwaiter;
  void LoadNow(const Entry& entry);
  const Entry* FindEntry(std::string_view name) const;

  Engine& engine_;
  std::vector<Entry> scenes_;
  SceneInfo active_;
  SceneInfo pending_;
  std::vector<std::coroutine_handle<>> loadWaiters_;
  std::vector<std::function<void()>> startupHooks_;
  bool startupDone_ = false;
  bool loading_ = false;
};

}  // namespace engine
