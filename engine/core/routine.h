#pragma once
// Routines: coroutines owned by a component and resumed by the frame loop.
//
//   engine::Routine ShakeCo(float seconds) {
//     co_await engine::WaitForSeconds(seconds);
//     co_await OtherCo();            // runs a nested routine to its end
//   }
//   StartCoroutine(ShakeCo(0.5f));   // runs to the first wait at once
//
// The wait types below also work inside tasks (engine/core/task.h).

#include <coroutine>
#include <cstdint>
#include <type_traits>

#include "engine/core/coroutine_pool.h"

namespace engine {

enum class WaitKind : uint8_t { None, ScaledSeconds, RealSeconds, NextFrame, EndOfFrame };

struct WaitState {
  WaitKind kind = WaitKind::None;
  double due = 0.0;
  uint64_t frame = 0;
  bool inEndOfFramePhase = false;
};

struct RoutineHandle {
  uint64_t serial = 0;
  bool IsNone() const { return serial == 0; }
};

class Routine {
 public:
  struct promise_type;
  using Handle = std::coroutine_handle<promise_type>;

  struct FinalAwaiter {
    bool await_ready() noexcept { return false; }
    std::coroutine_handle<> await_suspend(Handle h) noexcept;
    void await_resume() noexcept {}
  };

  struct promise_type {
    promise_type* root = this;
    Handle parent;
    Handle current;  // root only: the innermost routine that is running
    WaitState wait;  // root only
    bool finished = false;
    bool failed = false;

    Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    FinalAwaiter final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception();

    static void* operator new(std::size_t size) { return detail::AllocateCoroutineFrame(size); }
    static void operator delete(void* frame, std::size_t size) noexcept { detail::FreeCoroutineFrame(frame, size); }
  };

  Routine(Routine&& other) noexcept : handle_(other.handle_) { other.handle_ = {}; }
  Routine& operator=(Routine&&) = delete;
  ~Routine() {
    if (handle_) handle_.destroy();
  }

  Handle Release() {
    Handle h = handle_;
    handle_ = {};
    return h;
  }

  // Awaiting a routine inside a routine runs it as a nested step of the same routine.
  bool await_ready() noexcept { return false; }
  Handle await_suspend(Handle parent) noexcept;
  void await_resume() noexcept {}

 private:
  explicit Routine(Handle handle) : handle_(handle) {}
  Handle handle_;
};

namespace detail {
void RegisterTaskWait(std::coroutine_handle<> handle, WaitState wait);
WaitState MakeWait(WaitKind kind, double seconds);
}  // namespace detail

// The wait types; each one suspends for at least one frame.
template <WaitKind Kind>
struct WaitAwaiter {
  double seconds = 0.0;
  bool await_ready() noexcept { return false; }
  template <class Promise>
  void await_suspend(std::coroutine_handle<Promise> h) noexcept {
    WaitState wait = detail::MakeWait(Kind, seconds);
    if constexpr (std::is_same_v<Promise, Routine::promise_type>)
      h.promise().root->wait = wait;
    else
      detail::RegisterTaskWait(h, wait);
  }
  void await_resume() noexcept {}
};

// Scaled game seconds (slows down with the time scale).
inline WaitAwaiter<WaitKind::ScaledSeconds> WaitForSeconds(double seconds) { return {seconds}; }
// Real seconds, whatever the time scale.
inline WaitAwaiter<WaitKind::RealSeconds> WaitForSecondsRealtime(double seconds) { return {seconds}; }
// The routine pass of the next frame.
inline WaitAwaiter<WaitKind::NextFrame> NextFrame() { return {}; }
// After this frame has been drawn.
inline WaitAwaiter<WaitKind::EndOfFrame> WaitForEndOfFrame() { return {}; }
// A task's delay in scaled time; the same as WaitForSeconds.
inline WaitAwaiter<WaitKind::ScaledSeconds> Delay(double seconds) { return {seconds}; }

}  // namespace engine
