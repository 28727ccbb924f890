#include "engine/core/scheduler.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/core/world.h"

namespace engine {

// --- Routine plumbing ----------------------------------------------------------

std::coroutine_handle<> Routine::FinalAwaiter::await_suspend(Handle h) noexcept {
  promise_type& p = h.promise();
  // Hands control straight back to the parent that awaited this routine. A failed chain skips its
  // parents: the root counts as finished and the whole chain is swept.
  if (p.parent && !p.root->failed) {
    p.root->current = p.parent;
    return p.parent;
  }
  p.root->finished = true;
  return std::noop_coroutine();
}

Routine::Handle Routine::await_suspend(Handle parent) noexcept {
  promise_type& child = handle_.promise();
  // If A awaits B and B awaits C, each has A as its root and A's current is C. Returning the
  // handle starts the child, which was created suspended.
  child.root = parent.promise().root;
  child.parent = parent;
  child.root->current = handle_;
  return handle_;
}

void Routine::promise_type::unhandled_exception() {
  root->failed = true;
  try {
    throw;
  } catch (const std::exception& e) {
    Log::Error(std::string("Unhandled exception in a routine: ") + e.what());
  } catch (...) {
    Log::Error("Unhandled exception in a routine");
  }
}

// --- Scheduler -------------------------------------------------------------------

Scheduler::~Scheduler() { Clear(); }

bool Scheduler::OwnerAlive(SlotId owner) const {
  return owner.IsNone() || world_.componentIds().Resolve(owner) != nullptr;  // an ownerless call lives on
}

WaitState Scheduler::MakeWait(WaitKind kind, double seconds) const {
  WaitState wait;
  wait.kind = kind;
  wait.frame = time_.frameCount;
  wait.inEndOfFramePhase = inEndOfFramePhase_;
  // The due value is a point in time, not a length: 2 seconds asked for at time 12 gives 14.
  if (kind == WaitKind::ScaledSeconds) wait.due = time_.time + seconds;
  if (kind == WaitKind::RealSeconds) wait.due = time_.unscaledTime + seconds;
  return wait;
}

bool Scheduler::IsOver(const WaitState& wait, bool endOfFramePhase) const {
  if (wait.kind == WaitKind::EndOfFrame) {
    if (!endOfFramePhase) return false;
    // A wait begun in frame 10 before this phase ends in frame 10; one begun during the phase
    // lasts until the end of frame 11.
    return wait.frame < time_.frameCount || !wait.inEndOfFramePhase;
  }
  if (endOfFramePhase) return false;
  // Every other wait lasts at least until the next frame.
  if (wait.frame >= time_.frameCount) return false;
  switch (wait.kind) {
    case WaitKind::ScaledSeconds: return time_.time >= wait.due;
    case WaitKind::RealSeconds: return time_.unscaledTime >= wait.due;
    case WaitKind::NextFrame: return true;
    default: return true;
  }
}

void Scheduler::Invoke(SlotId owner, std::string_view method, double delay, double period,
                       std::function<void()> call) {
  Invocation entry{owner, std::string(method), time_.time + std::max(0.0, delay), period, std::move(call)};
  // RunDue holds a reference into invocations_ while it calls out, and growth could move the
  // entries. A call added then waits for the next RunDue, even with no delay.
  if (inInvokePass_) addedDuringPass_.push_back(std::move(entry));
  else invocations_.push_back(std::move(entry));
}

void Scheduler::CancelInvoke(SlotId owner, std::string_view method) {
  for (auto* list : {&invocations_, &addedDuringPass_})
    for (Invocation& entry : *list)
      if (entry.owner == owner && entry.method == method) entry.cancelled = true;
}

void Scheduler::CancelInvokes(SlotId owner) {
  for (auto* list : {&invocations_, &addedDuringPass_})
    for (Invocation& entry : *list)
      if (entry.owner == owner) entry.cancelled = true;
}

bool Scheduler::IsInvoking(SlotId owner, std::string_view method) const {
  for (const auto* list : {&invocations_, &addedDuringPass_})
    for (const Invocation& entry : *list)
      if (!entry.cancelled && entry.owner == owner && entry.method == method) return true;
  return false;
}

RoutineHandle Scheduler::StartRoutine(SlotId owner, Routine routine) {
  Routine::Handle root = routine.Release();
  if (!root) return {};
  root.promise().current = root;
  root.resume();
  // The first stretch has already run inside the caller. A routine that reached its end in it is
  // freed here and gets a none handle.
  if (root.promise().finished) {
    root.destroy();
    return {};
  }
  uint64_t serial = nextSerial_++;
  routines_.push_back({owner, root, serial});
  return {serial};
}

void Scheduler::StopRoutine(RoutineHandle handle) {
  for (RoutineEntry& entry : routines_)
    if (entry.serial == handle.serial) {
      // Only marked, as the routine may be stopping itself and its frame must not be destroyed
      // while it runs.
      entry.stopped = true;
      routinesNeedSweep_ = true;
    }
}

void Scheduler::StopRoutines(SlotId owner) {
  for (RoutineEntry& entry : routines_)
    if (entry.owner == owner) {
      entry.stopped = true;
      routinesNeedSweep_ = true;
    }
}

bool Scheduler::IsRunning(RoutineHandle handle) const {
  return std::any_of(routines_.begin(), routines_.end(), [&](const RoutineEntry& e) {
    return e.serial == handle.serial && !e.stopped && !e.root.promise().finished;
  });
}

void Scheduler::AddTaskWait(std::coroutine_handle<> handle, WaitState wait) {
  taskWaits_.push_back({handle, wait});
}

void Scheduler::RunDue() {
  inInvokePass_ = true;
  for (size_t i = 0; i < invocations_.size(); ++i) {
    Invocation& entry = invocations_[i];
    if (entry.cancelled || time_.time < entry.due) continue;
    if (!OwnerAlive(entry.owner)) {
      entry.cancelled = true;
      continue;
    }
    // A one-shot is marked before its call, so IsInvoking no longer counts it while it runs. A
    // repeating call moves on from its old due value: with due 1.0, period 0.5 and time 2.2 it
    // becomes 1.5, so the next frames call again until it has caught up.
    if (entry.period < 0.0) entry.cancelled = true;
    else entry.due += std::max(entry.period, 1e-6);  // at most one call per frame
    entry.call();  // the list does not grow during the pass, so `entry` stays put
  }
  inInvokePass_ = false;
  std::erase_if(invocations_, [](const Invocation& e) { return e.cancelled; });
  for (Invocation& entry : addedDuringPass_) invocations_.push_back(std::move(entry));
  addedDuringPass_.clear();

  ResumeRoutines(false);
  ResumeTasks(false);
}

void Scheduler::RunEndOfFrame() {
  inEndOfFramePhase_ = true;
  ResumeRoutines(true);
  ResumeTasks(true);
  inEndOfFramePhase_ = false;
}

void Scheduler::ResumeRoutines(bool endOfFramePhase) {
  for (size_t i = 0; i < routines_.size(); ++i) {
    RoutineEntry entry = routines_[i];  // a copy: resuming may start more routines
    Routine::promise_type& root = entry.root.promise();
    if (entry.stopped || root.finished) continue;
    if (!OwnerAlive(entry.owner)) {
      routines_[i].stopped = true;
      routinesNeedSweep_ = true;
      continue;
    }
    if (!IsOver(root.wait, endOfFramePhase)) continue;
    // Cleared before resuming, because the resumed code stores its next wait here.
    root.wait = {};
    root.current.resume();
    if (root.finished) routinesNeedSweep_ = true;
  }
  SweepRoutines();
}

void Scheduler::SweepRoutines() {
  if (!routinesNeedSweep_) return;
  routinesNeedSweep_ = false;
  std::erase_if(routines_, [](RoutineEntry& e) {
    if (!e.stopped && !e.root.promise().finished) return false;
    // An awaited nested routine is normally a temporary in its parent's frame, so destroying the
    // root ends the whole chain.
    e.root.destroy();
    return true;
  });
}

void Scheduler::ResumeTasks(bool endOfFramePhase) {
  if (taskWaits_.empty()) return;
  // Resumed tasks may add waits; they go to the live list and are looked at next pass.
  taskWaitsSwap_.clear();
  taskWaitsSwap_.swap(taskWaits_);
  for (size_t i = 0; i < taskWaitsSwap_.size(); ++i) {
    TaskWait& wait = taskWaitsSwap_[i];
    if (!IsOver(wait.wait, endOfFramePhase)) continue;
    wait.resumed = true;
    wait.handle.resume();
  }
  for (TaskWait& wait : taskWaitsSwap_)
    if (!wait.resumed) taskWaits_.push_back(wait);
  taskWaitsSwap_.clear();
}

void Scheduler::DropOrphans() {
  // Erases at once instead of marking, so it must not run inside RunDue's loop over the same list.
  std::erase_if(invocations_, [this](const Invocation& e) { return e.cancelled || !OwnerAlive(e.owner); });
  for (RoutineEntry& entry : routines_)
    if (!OwnerAlive(entry.owner)) {
      entry.stopped = true;
      routinesNeedSweep_ = true;
    }
  SweepRoutines();
}

void Scheduler::Clear() {
  invocations_.clear();
  addedDuringPass_.clear();
  // Destroys suspended frames, so Clear must not be reached from a routine that is running.
  for (RoutineEntry& entry : routines_) entry.root.destroy();
  routines_.clear();
  taskWaits_.clear();
}

}  // namespace engine
