#include "engine/core/task.h"

#include "engine/core/log.h"

namespace engine::detail {
namespace {
TaskPromiseBase* g_liveTasks = nullptr;
}

TaskPromiseBase::TaskPromiseBase() {
  nextLive = g_liveTasks;
  if (g_liveTasks) g_liveTasks->previousLive = this;
  g_liveTasks = this;
}

TaskPromiseBase::~TaskPromiseBase() {
  if (previousLive) previousLive->nextLive = nextLive;
  else g_liveTasks = nextLive;
  if (nextLive) nextLive->previousLive = previousLive;
}

void TaskPromiseBase::ReportUnobserved() noexcept {
  observed = true;
  try {
    std::rethrow_exception(exception);
  } catch (const std::exception& e) {
    Log::Error(std::string("Unhandled exception in a task: ") + e.what());
  } catch (...) {
    Log::Error("Unhandled exception in a task");
  }
}

void TaskPromiseBase::Release() noexcept {
  if (--references == 0) self.destroy();
}

void EndAbandonedTasks() {
  // Ending a task releases the tasks it was awaiting, which may then be abandoned
  // in turn: repeat until nothing more goes.
  bool ended = true;
  while (ended) {
    ended = false;
    for (TaskPromiseBase* p = g_liveTasks; p; p = p->nextLive) {
      if (!p->done && p->references == 1) {
        p->self.destroy();
        ended = true;
        break;
      }
    }
  }
}

}  // namespace engine::detail
