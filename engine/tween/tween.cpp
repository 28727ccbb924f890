/*
 * Runs tweens from one shared TweenRunner. StartTween checks the duration and target, Start fills
 * a record and returns a handle with its index and generation, and the setters and Kill go through
 * Find. Once Install has hooked it in, Update takes the records in start order: read the start
 * value, add the delta, apply the progress, call back. While a pass or a completion runs, depth_
 * is above 0 and ended records stay in place; Compact frees them when it is back at 0.
 */
#include "engine/tween/tween.h"

#include <algorithm>
#include <cmath>
#include <deque>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/time.h"

namespace engine {

// --- Targets -------------------------------------------------------------------------

TweenTarget::TweenTarget(const GameObject& object) : kind_(Kind::Object), id_(object.id()) {}
// Keeps the id rather than a pointer, so that IsAlive can look the component up afresh each time.
TweenTarget::TweenTarget(const Component& component) : kind_(Kind::Component), id_(component.id()) {}

namespace {

// Climbs to the root because a pending destroy on an ancestor counts too, even when the object
// itself is not marked.
bool IsGoingAway(const GameObject& object) {
  for (const Transform* t = &object.transform(); t; t = t->parent())
    if (t->gameObject().isPendingDestroy()) return true;
  return false;
}

}  // namespace

bool TweenTarget::IsAlive() const {
  switch (kind_) {
    case Kind::None: return true;
    case Kind::Object: {
      const GameObject* object = detail::ResolveObject(id_);
      return object && !IsGoingAway(*object);
    }
    case Kind::Component: {
      const Component* component = detail::ResolveComponent(id_);
      return component && !component->isPendingDestroy() && !IsGoingAway(component->gameObject());
    }
  }
  return false;
}

// --- The runner -------------------------------------------------------------------------

class TweenRunner {
 public:
  static TweenRunner& Get() {
    static TweenRunner runner;
    return runner;
  }

  // Reuses a freed slot before growing records_. The slot keeps the generation that End raised, so
  // handles to its former tween do not match the new one. The callbacks need no reset, as Release
  // and Compact clear them.
  Tween Start(const TweenTarget& target, std::unique_ptr<detail::TweenValue> value, float duration) {
    uint32_t index;
    if (!free_.empty()) {
      index = free_.back();
      free_.pop_back();
    } else {
      index = static_cast<uint32_t>(records_.size());
      records_.emplace_back();
    }
    Record& r = records_[index];
    r.active = true;
    r.started = false;
    r.target = target;
    r.value = std::move(value);
    r.duration = duration;
    r.elapsed = 0.0f;
    r.ease = kDefaultEase;
    r.loops = 1;
    r.loopType = LoopType::Restart;
    r.unscaled = false;
    // Update skips a tween in its creation frame, so setters chained after the start take effect
    // before its first run.
    r.createdFrame = Time::frameCount();
    order_.push_back(index);
    ++active_;
    return Tween(index, r.generation);
  }

  struct Record {
    uint32_t generation = 1;
    bool active = false;
    bool started = false;
    bool unscaled = false;
    TweenTarget target;
    std::unique_ptr<detail::TweenValue> value;
    float duration = 0.0f;
    float elapsed = 0.0f;  // since the tween first ran, over all loops
    Ease ease = kDefaultEase;
    int loops = 1;
    LoopType loopType = LoopType::Restart;
    uint64_t createdFrame = 0;
    std::function<void()> onUpdate, onComplete;
  };

  Record* Find(const Tween& t) {
    if (t.generation_ == 0 || t.index_ >= records_.size()) return nullptr;
    Record& r = records_[t.index_];
    return r.active && r.generation == t.generation_ ? &r : nullptr;
  }

  // The value's progress `elapsed` seconds into the tween, and whether it is over.
  static float ProgressAt(const Record& r, float elapsed, bool& finished) {
    // A zero duration must not reach the division below: the tween jumps to the end of its last
    // loop and finishes, or with endless loops stays there unfinished.
    if (r.duration <= 0.0f) {
      finished = r.loops >= 0;
      return EndProgress(r, std::max(r.loops, 1) - 1);
    }
    // With duration 2 and 3 Yoyo loops, elapsed 3 is halfway through loop 1, which is odd and so
    // mirrored; elapsed 5 is halfway through loop 2, played forwards; elapsed 6 gives loop 3, past
    // the last, so the result is the end of loop 2.
    const int loop = static_cast<int>(std::floor(elapsed / r.duration));
    finished = r.loops >= 0 && loop >= r.loops;
    if (finished) return EndProgress(r, r.loops - 1);
    float eased = Evaluate(r.ease, (elapsed - static_cast<float>(loop) * r.duration) / r.duration);
    return r.loopType == LoopType::Yoyo && loop % 2 == 1 ? 1.0f - eased : eased;
  }

  // The progress at the end of loop `loop` (counted from 0).
  static float EndProgress(const Record& r, int loop) {
    return r.loopType == LoopType::Yoyo && loop % 2 == 1 ? 0.0f : 1.0f;
  }

  // Ends a record; its callbacks and value are released once no pass is running, so
  // that a callback may end its own tween.
  void End(uint32_t index) {
    Record& r = records_[index];
    if (!r.active) return;
    r.active = false;
    // A new generation turns existing handles stale; 0 is skipped on wrapping because it marks an
    // empty handle.
    if (++r.generation == 0) r.generation = 1;
    --active_;
    // During a pass order_ is being walked and a callback of this record may be running, so
    // freeing waits for Compact.
    if (depth_ == 0) Release(index);
    else needsCompaction_ = true;
  }

  void Release(uint32_t index) {
    Record& r = records_[index];
    r.value.reset();
    r.onUpdate = nullptr;
    r.onComplete = nullptr;
    std::erase(order_, index);
    free_.push_back(index);
  }

  // Applies the final value and runs onComplete, without onUpdate. A tween that has not run yet
  // still reads its start value first, since Yoyo may end there. A dead target only has its record
  // ended.
  void Complete(uint32_t index) {
    Record& r = records_[index];
    if (!r.target.IsAlive()) {
      End(index);
      return;
    }
    ++depth_;
    if (!r.started) {
      r.value->Begin();
      r.started = true;
    }
    // Where it would have ended; without end, at the end of the loop it is in.
    const int loop = r.loops >= 0 ? std::max(r.loops, 1) - 1
                     : r.duration > 0.0f ? static_cast<int>(std::floor(r.elapsed / r.duration))
                                         : 0;
    // Two Yoyo loops give loop 1 and progress 0, back at the start; an endless tween of duration 2
    // at elapsed 5 is in loop 2 and gives 1.
    r.value->Apply(EndProgress(r, loop));
    std::function<void()> onComplete = std::move(records_[index].onComplete);
    End(index);
    if (onComplete) onComplete();
    --depth_;
    Compact();
  }

  void Update(float scaledDelta, float unscaledDelta) {
    ++depth_;
    const uint64_t frame = Time::frameCount();
    const size_t count = order_.size();  // tweens started during the pass wait for the next frame
    for (size_t k = 0; k < count; ++k) {
      const uint32_t index = order_[k];
      if (!records_[index].active || records_[index].createdFrame == frame) continue;
      if (!records_[index].target.IsAlive()) {
        End(index);
        continue;
      }
      Record& r = records_[index];
      if (!r.started) {
        r.value->Begin();
        r.started = true;
      }
      // The first run already adds its delta, so the first value applied is one frame past the
      // start.
      r.elapsed += r.unscaled ? unscaledDelta : scaledDelta;
      bool finished = false;
      float progress = ProgressAt(r, r.elapsed, finished);
      r.value->Apply(progress);
      if (r.onUpdate) {
        // Held aside while it runs, so that it may replace itself or end its tween.
        std::function<void()> onUpdate = std::move(r.onUpdate);
        const uint32_t generation = r.generation;
        onUpdate();
        // Put back only if the same tween still runs and the callback has not set another.
        if (r.active && r.generation == generation && !r.onUpdate) r.onUpdate = std::move(onUpdate);
      }
      // If onUpdate ended its own tween on the last update, the kill has already settled whether
      // onComplete runs.
      if (!finished || !r.active) continue;
      std::function<void()> onComplete = std::move(r.onComplete);
      End(index);
      if (onComplete) onComplete();
    }
    --depth_;
    Compact();
  }

  void Compact() {
    if (depth_ > 0 || !needsCompaction_) return;
    needsCompaction_ = false;
    for (uint32_t index = 0; index < records_.size(); ++index) {
      Record& r = records_[index];
      // An inactive record that still has its value awaits release. One without a value is already
      // in free_; adding it twice would let two tweens share a slot.
      if (r.active || !r.value) continue;
      r.value.reset();
      r.onUpdate = nullptr;
      r.onComplete = nullptr;
      free_.push_back(index);
    }
    std::erase_if(order_, [this](uint32_t index) { return !records_[index].active; });
  }

  int KillTarget(const TweenTarget& target, bool complete) {
    int killed = 0;
    // Matches are copied first because End at depth 0 erases from order_, which would break a loop
    // over it. The active check below skips tweens that a completion callback has ended meanwhile.
    std::vector<uint32_t> matching;
    for (uint32_t index : order_)
      if (records_[index].active && records_[index].target == target) matching.push_back(index);
    for (uint32_t index : matching) {
      if (!records_[index].active) continue;
      if (complete) Complete(index);
      else End(index);
      ++killed;
    }
    return killed;
  }

  void KillAll(bool complete) {
    std::vector<uint32_t> all(order_.begin(), order_.end());
    for (uint32_t index : all) {
      if (!records_[index].active) continue;
      if (complete) Complete(index);
      else End(index);
    }
  }

  void Reset() {
    records_.clear();
    order_.clear();
    free_.clear();
    active_ = 0;
    depth_ = 0;
    needsCompaction_ = false;
  }

  int activeCount() const { return active_; }

 private:
  std::deque<Record> records_;  // a deque, so that a record stays put while callbacks start tweens
  std::vector<uint32_t> order_;  // running tweens in the order they were started
  std::vector<uint32_t> free_;
  int active_ = 0;
  int depth_ = 0;
  bool needsCompaction_ = false;
};

// --- Handles ---------------------------------------------------------------------------

bool Tween::IsActive() const { return TweenRunner::Get().Find(*this) != nullptr; }

Tween& Tween::SetEase(Ease ease) {
  if (auto* r = TweenRunner::Get().Find(*this)) r->ease = ease;
  return *this;
}

Tween& Tween::SetLoops(int loops, LoopType type) {
  if (auto* r = TweenRunner::Get().Find(*this)) {
    // Checked before either field is written, so a bad count leaves the loop type unchanged as
    // well.
    if (loops == 0 || loops < -1) {
      Log::Error("A tween plays at least once, or without end (-1)");
      return *this;
    }
    r->loops = loops;
    r->loopType = type;
  }
  return *this;
}

Tween& Tween::SetIgnoreTimeScale(bool ignore) {
  if (auto* r = TweenRunner::Get().Find(*this)) r->unscaled = ignore;
  return *this;
}

Tween& Tween::OnUpdate(std::function<void()> callback) {
  if (auto* r = TweenRunner::Get().Find(*this)) r->onUpdate = std::move(callback);
  return *this;
}

Tween& Tween::OnComplete(std::function<void()> callback) {
  if (auto* r = TweenRunner::Get().Find(*this)) r->onComplete = std::move(callback);
  return *this;
}

void Tween::Kill(bool complete) {
  TweenRunner& runner = TweenRunner::Get();
  // The index alone may by now belong to another tween, so the generation is checked first.
  if (!runner.Find(*this)) return;
  if (complete) runner.Complete(index_);
  else runner.End(index_);
}

namespace detail {

// A refusal returns an empty handle, on which chained setters do nothing. Duration 0 is accepted
// and, unless looped without end, finishes at its first run.
Tween StartTween(const TweenTarget& target, std::unique_ptr<TweenValue> value, float duration) {
  if (!std::isfinite(duration) || duration < 0.0f) {
    Log::Error("A tween needs a finite duration of at least 0");
    return {};
  }
  if (!target.IsAlive()) return {};
  return TweenRunner::Get().Start(target, std::move(value), duration);
}

}  // namespace detail

namespace Tweens {

void Install(Engine& engine) {
  // The runner is static and can outlive an engine, so its tweens are dropped both here and at
  // shutdown, without callbacks.
  TweenRunner::Get().Reset();
  engine.AddPhaseHook(FramePhase::Updates, [] {
    TweenRunner::Get().Update(Time::deltaTime(), Time::unscaledDeltaTime());
  });
  engine.AddShutdownHook([] { TweenRunner::Get().Reset(); });
}

Tween Value(float from, float to, float duration, std::function<void(float)> onValue, const TweenTarget& target) {
  return To<float>(
      target, [from] { return from; }, [onValue = std::move(onValue)](const float& v) { onValue(v); }, to, duration);
}

int Kill(const TweenTarget& target, bool complete) { return TweenRunner::Get().KillTarget(target, complete); }
void KillAll(bool complete) { TweenRunner::Get().KillAll(complete); }
int ActiveCount() { return TweenRunner::Get().activeCount(); }

}  // namespace Tweens
}  // namespace engine
