#include "engine/core/engine.h"

#include <chrono>

#include "engine/core/log.h"
#include "engine/core/objects.h"

namespace engine {
namespace {
Engine* g_current = nullptr;
}

const char* FramePhaseName(FramePhase phase) {
  // The phase's value is the index here, so the names must keep the order of FramePhase.
  static constexpr const char* kNames[kFramePhaseCount] = {
      "input", "physics", "starts", "updates", "routines", "after-updates", "drawing", "end-of-frame", "destruction"};
  return kNames[static_cast<int>(phase)];
}

Engine::Engine() : scheduler_(time_, world_), scenes_(*this) {
  if (g_current) Log::Error("A second engine was created while one is running; the new one takes over");
  g_current = this;
  detail::g_time = &time_;
  detail::g_objectIds = &world_.objectIds();
  detail::g_componentIds = &world_.componentIds();
}

Engine::~Engine() {
  world_.DestroyEverything();
  for (auto& hook : shutdownHooks_) hook();
  scheduler_.Clear();
  detail::EndAbandonedTasks();
  if (g_current == this) {
    g_current = nullptr;
    detail::g_time = nullptr;
    detail::g_objectIds = nullptr;
    detail::g_componentIds = nullptr;
  }
}

Engine& Engine::Current() { return *g_current; }
bool Engine::Exists() { return g_current != nullptr; }

int Engine::AddPhaseHook(FramePhase phase, std::function<void()> hook) {
  // Ids count up from 1 and are not handed out again, so removing a hook twice does nothing the
  // second time.
  hooks_.push_back({nextHookId_, phase, std::move(hook)});
  return nextHookId_++;
}

void Engine::RemovePhaseHook(int id) {
  std::erase_if(hooks_, [id](const PhaseHook& h) { return h.id == id; });
}

void Engine::RunHooks(FramePhase phase) {
  for (size_t i = 0; i < hooks_.size(); ++i)
    if (hooks_[i].phase == phase) hooks_[i].hook();
}

bool Engine::Boot(std::string_view sceneName) {
  if (sceneName.empty()) {
    const SceneInfo* first = scenes_.Find(0);
    if (!first) {
      Log::Error("No scene has build index 0");
      return false;
    }
    return scenes_.LoadScene(0);
  }
  return scenes_.LoadScene(sceneName);
}

void Engine::RunFrame(double realDelta) {
  using Clock = std::chrono::steady_clock;
  inFrame_ = true;
  // The clock moves once, before the phases, so every phase of a frame sees the same time and
  // delta.
  time_.Advance(realDelta);
  auto frameStart = Clock::now();
  auto mark = frameStart;
  // Each phase is measured from the end of the one before, so the phase times add up to the total.
  // Phases ending 2 ms and 5 ms after the start are recorded as 2 ms and 3 ms.
  auto timed = [&](FramePhase phase, auto&& work) {
    work();
    auto now = Clock::now();
    stats_.phaseSeconds[static_cast<int>(phase)] = std::chrono::duration<double>(now - mark).count();
    mark = now;
  };
  // The engine's own work of a phase comes first, then the hooks added to it.
  timed(FramePhase::Input, [&] { RunHooks(FramePhase::Input); });
  timed(FramePhase::Physics, [&] { RunHooks(FramePhase::Physics); });
  timed(FramePhase::Starts, [&] {
    world_.RunStarts();
    RunHooks(FramePhase::Starts);
  });
  timed(FramePhase::Updates, [&] {
    world_.RunUpdates();
    RunHooks(FramePhase::Updates);
  });
  timed(FramePhase::Routines, [&] {
    scheduler_.RunDue();
    RunHooks(FramePhase::Routines);
  });
  timed(FramePhase::LateUpdates, [&] {
    world_.RunLateUpdates();
    RunHooks(FramePhase::LateUpdates);
  });
  timed(FramePhase::Render, [&] { RunHooks(FramePhase::Render); });
  timed(FramePhase::EndOfFrame, [&] {
    scheduler_.RunEndOfFrame();
    RunHooks(FramePhase::EndOfFrame);
  });
  timed(FramePhase::Destruction, [&] {
    // The scheduler's clean-up is skipped in frames that destroyed nothing, and otherwise comes
    // before the world releases its graveyard.
    if (world_.FlushDestroyed()) {
      scheduler_.DropOrphans();
      world_.ReleaseGraveyard();
    }
  });
  stats_.totalSeconds = std::chrono::duration<double>(mark - frameStart).count();
  inFrame_ = false;
  // Loading waits until all phases are over, so a scene change requested by a hook or an update
  // does not happen under the code that asked. Its duration is not part of totalSeconds.
  scenes_.PerformPendingLoad();
}

// --- Object functions ------------------------------------------------------------

GameObject& CreateGameObject(std::string name, Transform* parent) {
  return Engine::Current().world().Create(std::move(name), parent);
}

GameObject& Instantiate(const ObjectTemplate& objectTemplate, Transform* parent) {
  World& world = Engine::Current().world();
  world.BeginConstruction();
  GameObject& root = world.Create(objectTemplate.name, nullptr);
  // A template without a build function gives an object with just the template's name.
  if (objectTemplate.build) objectTemplate.build(root);
  if (parent) root.transform().SetParent(parent, false);
  world.EndConstruction();
  return root;
}

GameObject& Instantiate(const ObjectTemplate& objectTemplate, const Vector3& position, const Quaternion& rotation,
                        Transform* parent) {
  World& world = Engine::Current().world();
  world.BeginConstruction();
  GameObject& root = world.Create(objectTemplate.name, nullptr);
  if (objectTemplate.build) objectTemplate.build(root);
  if (parent) root.transform().SetParent(parent, false);
  // The pose is set after parenting and before construction ends, so the object is already in
  // place when EndConstruction runs.
  root.transform().SetPosition(position);
  root.transform().SetRotation(rotation);
  world.EndConstruction();
  return root;
}

void Destroy(GameObject& object) { Engine::Current().world().Destroy(object); }

void Destroy(GameObject& object, float delay) {
  // The call holds a handle instead of a reference, so if the object goes away before the delay is
  // over, it resolves to null and nothing happens. The empty id ties the call to no component, and
  // the period of -1 is the one Component::Invoke also passes for a single call.
  ObjectRef ref(&object);
  Engine::Current().scheduler().Invoke({}, "Destroy", delay, -1.0, [ref] {
    if (GameObject* o = ref.get()) Destroy(*o);
  });
}

void Destroy(Component& component) { Engine::Current().world().Destroy(component); }

void DontDestroyOnLoad(GameObject& object) { Engine::Current().world().MarkPersistent(object); }

GameObject* FindWithTag(std::string_view tag) { return Engine::Current().world().FindWithTag(tag); }

std::vector<GameObject*> FindGameObjectsWithTag(std::string_view tag) {
  return Engine::Current().world().FindGameObjectsWithTag(tag);
}

GameObject* FindObject(std::string_view name) { return Engine::Current().world().Find(name); }

namespace detail {
const SlotTable<GameObject>* g_objectIds = nullptr;
const SlotTable<Component>* g_componentIds = nullptr;
bool AnythingLeaving() { return !g_current || g_current->world().anythingLeaving(); }
void RegisterTaskWait(std::coroutine_handle<> handle, WaitState wait) {
  g_current->scheduler().AddTaskWait(handle, wait);
}
WaitState MakeWait(WaitKind kind, double seconds) { return g_current->scheduler().MakeWait(kind, seconds); }
}  // namespace detail

// --- Component scheduling ----------------------------------------------------------

void Component::Invoke(std::string_view method, float delay, std::function<void()> call) {
  // Without this flag CancelInvoke() would return early and leave the call scheduled.
  invoked_ = true;
  Engine::Current().scheduler().Invoke(id_, method, delay, -1.0, std::move(call));
}

void Component::InvokeRepeating(std::string_view method, float delay, float period, std::function<void()> call) {
  invoked_ = true;
  Engine::Current().scheduler().Invoke(id_, method, delay, period, std::move(call));
}

// Leaves invoked_ set, since calls under other names may remain.
void Component::CancelInvoke(std::string_view method) { Engine::Current().scheduler().CancelInvoke(id_, method); }
void Component::CancelInvoke() {
  // Cancelling searches every scheduled call: skipped for the many components
  // (pooled segments among them) that never scheduled one.
  if (!invoked_) return;
  Engine::Current().scheduler().CancelInvokes(id_);
  invoked_ = false;
}
bool Component::IsInvoking(std::string_view method) const {
  return Engine::Current().scheduler().IsInvoking(id_, method);
}

RoutineHandle Component::StartCoroutine(Routine routine) {
  return Engine::Current().scheduler().StartRoutine(id_, std::move(routine));
}
void Component::StopCoroutine(RoutineHandle handle) { Engine::Current().scheduler().StopRoutine(handle); }
void Component::StopAllCoroutines() { Engine::Current().scheduler().StopRoutines(id_); }

// --- Time ------------------------------------------------------------------------------

void TimeState::Advance(double realDelta) {
  unscaledDeltaTime = static_cast<float>(realDelta);
  // The scale affects deltaTime and time only. With a real delta of 0.02 and a scale of 0.5, time
  // grows by 0.01 and unscaledTime by 0.02; at scale 0 time stands still while unscaledTime and
  // frameCount go on.
  deltaTime = unscaledDeltaTime * timeScale;
  time += deltaTime;
  unscaledTime += realDelta;
  ++frameCount;
}

namespace detail {
TimeState* g_time = nullptr;
}

namespace Time {
namespace {
TimeState& State() {
  static TimeState idle;
  return Engine::Exists() ? Engine::Current().time() : idle;
}
}  // namespace
float unscaledDeltaTime() { return State().unscaledDeltaTime; }
float timeScale() { return State().timeScale; }
void SetTimeScale(float scale) {
  if (!std::isfinite(scale) || scale < 0.0f) {
    Log::Error("Time scale must be a finite value of at least 0");
    return;
  }
  State().timeScale = scale;
}
double unscaledTime() { return State().unscaledTime; }
double timeSinceLevelLoad() { return State().time - State().sceneLoadTime; }
int targetFrameRate() { return State().targetFrameRate; }
void SetTargetFrameRate(int framesPerSecond) { State().targetFrameRate = framesPerSecond; }
}  // namespace Time

}  // namespace engine
