#pragma once
// Async tasks on the main loop. A task starts running when it is called, suspends
// at its awaits (waits, web requests, scene loads, other tasks) and is resumed by
// the frame loop. An exception inside a task reaches whoever awaits it; a task that
// nobody awaits (fire and forget: drop it or call Forget) logs the exception instead.
//
//   engine::Task<int> Fetch();
//   engine::Task<> Caller() { int v = co_await Fetch(); ... }

#include <coroutine>
#include <exception>
#include <optional>
#include <type_traits>
#include <utility>

#include "engine/core/coroutine_pool.h"
#include "engine/core/routine.h"

namespace engine {

namespace detail {

struct TaskPromiseBase {
  TaskPromiseBase();
  ~TaskPromiseBase();
  TaskPromiseBase(const TaskPromiseBase&) = delete;
  TaskPromiseBase& operator=(const TaskPromiseBase&) = delete;

  std::coroutine_handle<> continuation;
  std::exception_ptr exception;
  int references = 2;  // the running coroutine and its Task
  bool done = false;
  bool observed = false;
  // Every unfinished task, so that a shutdown can end the ones nobody holds.
  TaskPromiseBase* previousLive = nullptr;
  TaskPromiseBase* nextLive = nullptr;
  std::coroutine_handle<> self;

  std::suspend_never initial_suspend() noexcept { return {}; }
  void unhandled_exception() noexcept { exception = std::current_exception(); }
  void ReportUnobserved() noexcept;
  // Drops one reference; the frame goes when the last one does.
  void Release() noexcept;

  struct FinalAwaiter {
    bool await_ready() noexcept { return false; }
    template <class Promise>
    std::coroutine_handle<> await_suspend(std::coroutine_handle<Promise> h) noexcept {
      TaskPromiseBase& p = h.promise();
      p.done = true;
      std::coroutine_handle<> next = p.continuation ? p.continuation : std::noop_coroutine();
      p.continuation = {};
      if (next == std::noop_coroutine() && p.references == 1 && p.exception && !p.observed) p.ReportUnobserved();
      p.Release();
      return next;
    }
    void await_resume() noexcept {}
  };
  FinalAwaiter final_suspend() noexcept { return {}; }

  static void* operator new(std::size_t size) { return AllocateCoroutineFrame(size); }
  static void operator delete(void* frame, std::size_t size) noexcept { FreeCoroutineFrame(frame, size); }
};

template <class T>
struct TaskValue {
  std::optional<T> value;
  template <class U>
  void return_value(U&& v) {
    value.emplace(std::forward<U>(v));
  }
};

template <>
struct TaskValue<void> {
  void return_void() {}
};

// Ends every task that no Task object holds any more (engine shutdown).
void EndAbandonedTasks();

}  // namespace detail

template <class T = void>
class [[nodiscard]] Task {
 public:
  struct promise_type : detail::TaskPromiseBase, detail::TaskValue<T> {
    promise_type() { self = std::coroutine_handle<promise_type>::from_promise(*this); }
    Task get_return_object() { return Task(std::coroutine_handle<promise_type>::from_promise(*this)); }
  };
  using Handle = std::coroutine_handle<promise_type>;

  Task() = default;
  Task(Task&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
  Task& operator=(Task&& other) noexcept {
    if (this != &other) {
      Drop();
      handle_ = std::exchange(other.handle_, {});
    }
    return *this;
  }
  ~Task() { Drop(); }

  bool valid() const { return static_cast<bool>(handle_); }
  bool IsDone() const { return handle_ && handle_.promise().done; }
  bool IsFaulted() const { return IsDone() && handle_.promise().exception; }

  // The result of a finished task; rethrows its exception.
  decltype(auto) GetResult() {
    promise_type& p = handle_.promise();
    p.observed = true;
    if (p.exception) std::rethrow_exception(p.exception);
    if constexpr (!std::is_void_v<T>) return (*p.value);
  }

  // Lets the task run on alone; an exception it ends with is logged.
  void Forget() { Drop(); }

  struct Awaiter {
    Handle handle;
    bool await_ready() noexcept { return handle.promise().done; }
    template <class Promise>
    void await_suspend(std::coroutine_handle<Promise> awaiting) noexcept {
      static_assert(!std::is_same_v<Promise, Routine::promise_type>,
                    "a routine cannot await a task: the routine may end before the task does");
      handle.promise().continuation = awaiting;
    }
    std::conditional_t<std::is_void_v<T>, void, T> await_resume() {
      promise_type& p = handle.promise();
      p.observed = true;
      if (p.exception) std::rethrow_exception(p.exception);
      if constexpr (!std::is_void_v<T>) return std::move(*p.value);
    }
  };
  Awaiter operator co_await() const noexcept { return Awaiter{handle_}; }

 private:
  explicit Task(Handle handle) : handle_(handle) {}
  void Drop() {
    if (!handle_) return;
    promise_type& p = handle_.promise();
    if (p.done && p.exception && !p.observed) p.ReportUnobserved();
    p.observed = p.observed || p.done;
    std::exchange(handle_, {}).promise().Release();
  }
  Handle handle_;
};

// A finished task holding `value`.
template <class T>
Task<T> FromResult(T value) {
  co_return value;
}

}  // namespace engine
