/*
 * Keeps the registered scenes and replaces the active one. A load request only fills one pending
 * slot; PerformPendingLoad empties it, at once when neither a frame nor another load is running,
 * otherwise when the frame loop calls it. Loads asked for during a load follow in the same loop,
 * and tasks waiting in LoadSceneAsync resume after the last of them.
 */
#include "engine/core/scene_manager.h"

#include <stdexcept>

#include "engine/core/engine.h"
#include "engine/core/log.h"

namespace engine {

void SceneManager::Register(std::string name, int buildIndex, Builder builder) {
  scenes_.push_back({{std::move(name), buildIndex}, std::move(builder)});
}

bool SceneManager::Has(std::string_view name) const { return FindEntry(name) != nullptr; }

const SceneManager::Entry* SceneManager::FindEntry(std::string_view name) const {
  for (const Entry& e : scenes_)
    if (e.info.name == name) return &e;
  return nullptr;
}

const SceneInfo* SceneManager::Find(std::string_view name) const {
  const Entry* e = FindEntry(name);
  return e ? &e->info : nullptr;
}

const SceneInfo* SceneManager::Find(int buildIndex) const {
  for (const Entry& e : scenes_)
    if (e.info.buildIndex == buildIndex) return &e.info;
  return nullptr;
}

bool SceneManager::LoadScene(std::string_view name) {
  const Entry* entry = FindEntry(name);
  if (!entry) {
    Log::Error("Scene '" + std::string(name) + "' couldn't be loaded because it is not registered");
    return false;
  }
  // There is one slot: a second request made before the load runs replaces the first.
  pending_ = entry->info;
  if (!engine_.inFrame() && !loading_) PerformPendingLoad();
  return true;
}

bool SceneManager::LoadScene(int buildIndex) {
  const SceneInfo* info = Find(buildIndex);
  if (!info) {
    Log::Error("Scene with build index " + std::to_string(buildIndex) + " couldn't be loaded because it is not registered");
    return false;
  }
  return LoadScene(info->name);
}

struct SceneManager::LoadAwaiter {
  SceneManager& manager;
  // Nothing is left to wait for when LoadSceneAsync has already loaded the scene on the spot.
  bool await_ready() noexcept { return !manager.hasPendingLoad(); }
  void await_suspend(std::coroutine_handle<> h) { manager.loadWaiters_.push_back(h); }
  void await_resume() noexcept {}
};

Task<> SceneManager::LoadSceneAsync(std::string_view name) {
  std::string target(name);
  // Inside a coroutine this exception is stored in the task and reaches whoever awaits it; the
  // index overload is a plain function and throws straight to its caller.
  if (!FindEntry(target)) throw std::runtime_error("Scene '" + target + "' is not registered");
  pending_ = FindEntry(target)->info;
  if (!engine_.inFrame() && !loading_) PerformPendingLoad();
  co_await LoadAwaiter{*this};
}

Task<> SceneManager::LoadSceneAsync(int buildIndex) {
  const SceneInfo* info = Find(buildIndex);
  if (!info) throw std::runtime_error("Scene with build index " + std::to_string(buildIndex) + " is not registered");
  return LoadSceneAsync(info->name);
}

void SceneManager::PerformPendingLoad() {
  if (pending_.name.empty() || loading_) return;
  // A scene whose creation hooks ask for another scene is replaced right after its
  // own load has finished, never from inside it.
  loading_ = true;
  while (!pending_.name.empty()) {
    const Entry* entry = FindEntry(pending_.name);
    // Emptied before the load, so a request made by the scene's builder survives for the next turn
    // of the loop.
    pending_ = {};
    if (entry) LoadNow(*entry);
  }
  loading_ = false;
  std::vector<std::coroutine_handle<>> waiters;
  // A resumed task may request and await another load, which adds to loadWaiters_; the swap keeps
  // that out of this walk.
  waiters.swap(loadWaiters_);
  for (auto h : waiters) h.resume();
}

void SceneManager::LoadNow(const Entry& entry) {
  World& world = engine_.world();
  world.DestroyScene();
  // Owners are judged by whether their ids still resolve, so this has to follow DestroyScene.
  engine_.scheduler().DropOrphans();
  world.ReleaseGraveyard();

  active_ = entry.info;
  engine_.time().sceneLoadTime = engine_.time().time;

  world.BeginConstruction();
  if (entry.builder) entry.builder();
  world.EndConstruction();

  sceneLoaded.Raise(active_);
  if (!startupDone_) {
    startupDone_ = true;
    for (auto& hook : startupHooks_) hook();
  }
}

}  // namespace engine
