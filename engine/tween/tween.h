#pragma once
// Tweens: a value carried from where it is to an end value over a duration, through
// a getter and a setter tied to a target (a scene object or a component).
//
//   engine::Tween t = engine::Tweens::Move(panel.transform(), {0, 100, 0}, 0.3f)
//                         .SetEase(engine::Ease::Linear)
//                         .OnComplete([] { ... });
//   t.Kill();  // stops it where it is
//
// Rules:
// - The start value is read when the tween first runs: in the tween pass (after the
//   frame's updates) of the frame after it was started. Durations count scaled time
//   unless SetIgnoreTimeScale(true).
// - Tweens run in the order they were started, so of several tweens on one property
//   the one started last writes last.
// - A tween whose target has been destroyed (or is being destroyed this frame) ends
//   without touching it and without its callbacks.
// - A handle of a tween that has ended does nothing; handles are cheap values.

#include <cstdint>
#include <functional>
#include <memory>

#include "engine/core/handle.h"
#include "engine/math/math.h"
#include "engine/tween/ease.h"

namespace engine {

class Engine;
class GameObject;
class Component;

enum class LoopType { Restart, Yoyo };

// What a tween works on: a scene object, a component, or nothing (a plain value that
// lives as long as its callbacks do).
class TweenTarget {
 public:
  TweenTarget() = default;
  TweenTarget(const GameObject& object);   // NOLINT: implicit by design
  TweenTarget(const Component& component); // NOLINT: implicit by design

  // Whether the target still exists and is not being destroyed; always true for none.
  bool IsAlive() const;
  bool IsNone() const { return kind_ == Kind::None; }
  friend bool operator==(const TweenTarget&, const TweenTarget&) = default;

 private:
  enum class Kind : uint8_t { None, Object, Component };
  Kind kind_ = Kind::None;
  SlotId id_;
};

class Tween {
 public:
  Tween() = default;

  // Whether the tween is still running (it may not have started yet).
  bool IsActive() const;

  Tween& SetEase(Ease ease);
  // How many times it plays (1 is once; -1 without end); Yoyo plays every second
  // time backwards.
  Tween& SetLoops(int loops, LoopType type = LoopType::Restart);
  Tween& SetIgnoreTimeScale(bool ignore = true);
  // After every update that moved the value.
  Tween& OnUpdate(std::function<void()> callback);
  // Once, after the last update.
  Tween& OnComplete(std::function<void()> callback);

  // Ends the tween. With `complete`, it first jumps to where it would have ended and
  // runs its completion callback.
  void Kill(bool complete = false);

  friend bool operator==(const Tween&, const Tween&) = default;

 private:
  friend class TweenRunner;
  Tween(uint32_t index, uint32_t generation) : index_(index), generation_(generation) {}
  uint32_t index_ = 0;
  uint32_t generation_ = 0;  // 0: no tween
};

// How a value of type T is carried between two ends; overload for further types
// (found next to the type).
inline float TweenInterpolate(float a, float b, float t) { return a + (b - a) * t; }
inline Vector2 TweenInterpolate(const Vector2& a, const Vector2& b, float t) { return a + (b - a) * t; }
inline Vector3 TweenInterpolate(const Vector3& a, const Vector3& b, float t) { return a + (b - a) * t; }
inline Vector4 TweenInterpolate(const Vector4& a, const Vector4& b, float t) { return a + (b - a) * t; }
inline Quaternion TweenInterpolate(const Quaternion& a, const Quaternion& b, float t) { return glm::slerp(a, b, t); }

namespace detail {

// A tween's value, typed away.
class TweenValue {
 public:
  virtual ~TweenValue() = default;
  // Reads the start value.
  virtual void Begin() = 0;
  // Writes the value at eased progress `progress` (0 the start, 1 the end).
  virtual void Apply(float progress) = 0;
};

template <class T>
class TweenValueOf final : public TweenValue {
 public:
  TweenValueOf(std::function<T()> get, std::function<void(const T&)> set, const T& end)
      : get_(std::move(get)), set_(std::move(set)), from_(end), to_(end) {}
  void Begin() override { from_ = get_(); }
  void Apply(float progress) override { set_(TweenInterpolate(from_, to_, progress)); }

 private:
  std::function<T()> get_;
  std::function<void(const T&)> set_;
  T from_, to_;
};

Tween StartTween(const TweenTarget& target, std::unique_ptr<TweenValue> value, float duration);

}  // namespace detail

namespace Tweens {

// Runs the tweens in `engine`'s frames, after the updates.
void Install(Engine& engine);

// Carries the value behind `get` and `set` to `end`.
template <class T>
Tween To(const TweenTarget& target, std::function<T()> get, std::function<void(const T&)> set, const T& end,
         float duration) {
  return detail::StartTween(target, std::make_unique<detail::TweenValueOf<T>>(std::move(get), std::move(set), end),
                            duration);
}

// A plain value from `from` to `to`, handed to `onValue` at every update.
Tween Value(float from, float to, float duration, std::function<void(float)> onValue, const TweenTarget& target = {});

// Ends every tween of `target`, in the order they were started; returns how many.
int Kill(const TweenTarget& target, bool complete = false);
void KillAll(bool complete = false);
int ActiveCount();

}  // namespace Tweens
}  // namespace engine
