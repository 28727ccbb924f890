#pragma once
// Delayed and repeating calls, routines and task waits, resumed by the frame loop.

#include <coroutine>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/routine.h"
#include "engine/core/slot_table.h"
#include "engine/core/time.h"

namespace engine {

class World;

class Scheduler {
 public:
  Scheduler(const TimeState& time, const World& world) : time_(time), world_(world) {}
  ~Scheduler();
  Scheduler(const Scheduler&) = delete;
  Scheduler& operator=(const Scheduler&) = delete;

  void Invoke(SlotId owner, std::string_view method, double delay, double period, std::function<void()> call);
  void CancelInvoke(SlotId owner, std::string_view method);
  void CancelInvokes(SlotId owner);
  bool IsInvoking(SlotId owner, std::string_view method) const;

  RoutineHandle StartRoutine(SlotId owner, Routine routine);
  void StopRoutine(RoutineHandle handle);
  void StopRoutines(SlotId owner);
  bool IsRunning(RoutineHandle handle) const;

  void AddTaskWait(std::coroutine_handle<> handle, WaitState wait);
  WaitState MakeWait(WaitKind kind, double seconds) const;

  // The frame's pass of due calls, then routines and tasks whose wait is over.
  void RunDue();
  // Routines and tasks waiting for the end of the frame.
  void RunEndOfFrame();
  // Ends routines and calls whose component has gone.
  void DropOrphans();
  // Ends everything (engine shutdown); task frames are left to their owners.
  void Clear();

  size_t routineCount() const { return routines_.size(); }

 private:
  struct Invocation {
    SlotId owner;
    std::string method;
    double due;
    double period;  // negative: a one-shot call
    std::function<void()> call;
    bool cancelled = false;
  };
  struct RoutineEntry {
    SlotId owner;
    Routine::Handle root;
    uint64_t serial;
    bool stopped = false;
  };
  struct TaskWait {
    std::coroutine_handle<> handle;
    WaitState wait;
    bool resumed = false;
  };

  bool IsOver(const WaitState& wait, bool endOfFramePhase) const;
  bool OwnerAlive(SlotId owner) const;
  void ResumeRoutines(bool endOfFramePhase);
  void ResumeTasks(bool endOfFramePhase);
  void SweepRoutines();

  const TimeState& time_;
  const World& world_;
  std::vector<Invocation> invocations_;
  std::vector<Invocation> addedDuringPass_;
  bool inInvokePass_ = false;
  std::vector<RoutineEntry> routines_;
  std::vector<TaskWait> taskWaits_;
  std::vector<TaskWait> taskWaitsSwap_;
  uint64_t nextSerial_ = 1;
  bool inEndOfFramePhase_ = false;
  bool routinesNeedSweep_ = false;
};

}  // namespace engine
