#pragma once
// The engine instance: the world of scene objects, the scheduler, the scenes and
// the clock, and the frame loop that advances them all. One engine runs at a time;
// the free functions of the engine (Instantiate, Time::deltaTime, ...) act on it.
//
// A frame runs these phases in order: input, physics contacts, pending Start
// steps, updates, due calls and routines, after-updates, rendering, end-of-frame
// routines, deferred destruction; then a requested scene load.

#include <algorithm>
#include <array>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/scene_manager.h"
#include "engine/core/scheduler.h"
#include "engine/core/time.h"
#include "engine/core/world.h"

namespace engine {

enum class FramePhase { Input, Physics, Starts, Updates, Routines, LateUpdates, Render, EndOfFrame, Destruction };
inline constexpr int kFramePhaseCount = 9;
const char* FramePhaseName(FramePhase phase);

struct FrameStats {
  std::array<double, kFramePhaseCount> phaseSeconds{};
  double totalSeconds = 0.0;
};

class Engine {
 public:
  Engine();
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  static Engine& Current();
  static bool Exists();

  World& world() { return world_; }
  Scheduler& scheduler() { return scheduler_; }
  SceneManager& scenes() { return scenes_; }
  TimeState& time() { return time_; }

  // Subsystems (input, physics, tweens, animation, rendering) put their work into the
  // phases. Hooks of one phase run in the order added, after the engine's own work of
  // that phase (after the updates, after the due calls and routines, ...).
  int AddPhaseHook(FramePhase phase, std::function<void()> hook);
  void RemovePhaseHook(int id);
  // Runs while the engine shuts down, after every object has gone and before the
  // remaining tasks are ended (a service drops its pending work here).
  void AddShutdownHook(std::function<void()> hook) { shutdownHooks_.push_back(std::move(hook)); }

  // Loads the first scene (by name, or build index 0 when empty) before any frame.
  bool Boot(std::string_view sceneName = {});
  void RunFrame(double realDelta);
  bool inFrame() const { return inFrame_; }
  const FrameStats& lastFrameStats() const { return stats_; }

  // Ends the run after the current frame; a fault that ends it asks for a non-zero
  // exit status (the highest asked for is kept).
  void RequestQuit(int exitStatus = 0) {
    quitRequested_ = true;
    exitStatus_ = std::max(exitStatus_, exitStatus);
  }
  bool quitRequested() const { return quitRequested_; }
  int exitStatus() const { return exitStatus_; }

 private:
  struct PhaseHook {
    int id;
    FramePhase phase;
    std::function<void()> hook;
  };
  void RunHooks(FramePhase phase);

  TimeState time_;
  World world_;
  Scheduler scheduler_;
  SceneManager scenes_;
  std::vector<PhaseHook> hooks_;
  std::vector<std::function<void()>> shutdownHooks_;
  FrameStats stats_;
  int nextHookId_ = 1;
  bool inFrame_ = false;
  bool quitRequested_ = false;
  int exitStatus_ = 0;
};

}  // namespace engine
