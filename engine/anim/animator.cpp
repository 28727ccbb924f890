/*
 * Plays the states of a controller on a tree of objects. Starting a state resolves its tracks once
 * into bindings; after that AdvanceAll, hooked into the frame, moves the time of each enabled
 * animator and writes the sampled values through the bound setters. State and bindings point into
 * the controller, so they are dropped when it is replaced. Enabling an animator adds it to the
 * shared running list and starts the default state; disabling takes it off.
 */
#include "engine/anim/animator.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/animated_property.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/time.h"

namespace engine {
namespace {

// Enabled animators, in the order they were enabled; each leaves in OnDisable,
// which runs before it can go away.
std::vector<Animator*>& Running() {
  static std::vector<Animator*> running;
  return running;
}

// Follows direct children by name, one path segment per turn; an empty path is the root itself.
// "arm/hand" takes the first child named "arm" and looks for "hand" only there, even when a second
// "arm" has one. Null when a segment is not found.
GameObject* FindBelow(GameObject& root, std::string_view path) {
  GameObject* at = &root;
  while (!path.empty() && at) {
    size_t slash = path.find('/');
    std::string_view name = path.substr(0, slash);
    GameObject* next = nullptr;
    for (Transform* child : at->transform().children())
      if (child->gameObject().name() == name) {
        next = &child->gameObject();
        break;
      }
    at = next;
    path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
  }
  return at;
}

}  // namespace

void Animator::SetController(std::shared_ptr<const AnimatorController> controller) {
  controller_ = std::move(controller);
  // Both this and the bindings point into the previous controller, which the assignment above may
  // have freed.
  state_ = nullptr;
  bindings_.clear();
  // A disabled animator starts nothing here; OnEnable does it later. A default state that is not
  // empty has to be one the controller's Find knows.
  if (isActiveAndEnabled() && controller_ && !controller_->defaultState().empty())
    Start(*controller_->Find(controller_->defaultState()), 0.0f);
}

bool Animator::HasState(std::string_view state) const { return controller_ && controller_->Find(state); }

void Animator::Play(std::string_view state, float normalizedTime) {
  // An unknown name leaves the current state playing; the name of the current state restarts it.
  const AnimationState* found = controller_ ? controller_->Find(state) : nullptr;
  if (!found) {
    Log::Warning("Animator on '" + gameObject().name() + "' has no state \"" + std::string(state) + "\"");
    return;
  }
  if (!std::isfinite(normalizedTime)) {
    Log::Error("Animator on '" + gameObject().name() + "': the start point must be finite");
    return;
  }
  Start(*found, normalizedTime);
}

void Animator::Start(const AnimationState& state, float normalizedTime) {
  state_ = &state;
  // A fraction of the length becomes seconds: 0.25 of a 2 second state starts at 0.5. A looping
  // state may start outside its length, as Write wraps the time.
  time_ = normalizedTime * state.length;
  if (!state.loop) time_ = std::clamp(time_, 0.0f, state.length);
  // Remembered so that an Advance in this same frame writes the start point itself and does not
  // step past it.
  startFrame_ = Time::frameCount();
  finished_ = false;
  Bind();
}

// Expects state_ to be set. A track that does not fit is logged and left out while the rest still
// play. An object added or renamed after this is not picked up until the state starts again.
void Animator::Bind() {
  bindings_.clear();
  for (const AnimationTrack& track : state_->tracks) {
    const AnimatedProperty* property = AnimationProperties::Find(track.property);
    GameObject* target = FindBelow(gameObject(), track.path);
    const std::string where = "Animator on '" + gameObject().name() + "', state \"" + state_->name + "\": ";
    if (!property) {
      Log::Warning(where + "no property \"" + track.property + "\"");
    } else if (property->components != track.components) {
      Log::Warning(where + "\"" + track.property + "\" takes " + std::to_string(property->components) +
                   " values, the keys have " + std::to_string(track.components));
    } else if (!target) {
      Log::Warning(where + "no object at \"" + track.path + "\"");
    } else {
      bindings_.push_back({&track, property, target});
    }
  }
}

std::string_view Animator::currentState() const { return state_ ? std::string_view(state_->name) : std::string_view{}; }

// Counts loops as well: 3 seconds into a looping 2 second state gives 1.5. A state without length
// reads as 1.
float Animator::normalizedTime() const {
  if (!state_) return 0.0f;
  return state_->length > 0.0f ? time_ / state_->length : 1.0f;
}

bool Animator::isPlaying() const { return state_ && !finished_; }

void Animator::SetSpeed(float speed) {
  if (!std::isfinite(speed)) {
    Log::Error("Animator on '" + gameObject().name() + "': the speed must be finite");
    return;
  }
  speed_ = speed;
}

void Animator::Advance(float deltaTime) {
  if (!state_ || finished_) return;
  if (startFrame_ != Time::frameCount()) time_ += deltaTime * speed_ * state_->speed;
  if (!state_->loop) {
    float clamped = std::clamp(time_, 0.0f, state_->length);
    // Finished when the clamp cut something off or the time stands exactly on the end it is moving
    // towards. With length 1, going from 0.9 by 0.2 gives 1.1, clamped to 1. When the combined
    // speed is negative, the end is 0.
    finished_ = clamped != time_ || (speed_ * state_->speed >= 0.0f ? clamped >= state_->length : clamped <= 0.0f);
    time_ = clamped;
  }
  // Also runs in the step that finishes the state, so the final pose is written before Advance
  // starts returning early.
  Write();
}

void Animator::Write() {
  float at = time_;
  // Floor, unlike a plain remainder, also wraps negative times from backward play: -0.5 with
  // length 2 gives 1.5. time_ itself stays unwrapped, which is what lets normalizedTime count
  // loops.
  if (state_->loop && state_->length > 0.0f) at = time_ - std::floor(time_ / state_->length) * state_->length;
  // A setter may switch objects (and this animator) off; the bindings stay as they are.
  for (size_t i = 0; i < bindings_.size(); ++i) {
    const Binding& b = bindings_[i];
    // The target is held by handle: one destroyed since Bind is skipped.
    if (GameObject* target = b.target.get()) b.property->apply(*target, b.track->Sample(at, b.property->stepped));
  }
}

void Animator::OnEnable() {
  if (!registered_) {
    Running().push_back(this);
    registered_ = true;
  }
  // Each enabling begins the default state again from 0, whatever was playing before.
  if (controller_ && !controller_->defaultState().empty()) Start(*controller_->Find(controller_->defaultState()), 0.0f);
}

void Animator::OnDisable() {
  if (!registered_) return;
  std::erase(Running(), this);
  registered_ = false;
}

// OnDisable does nothing the second time, so this is harmless after a normal disable, and the list
// of raw pointers keeps no destroyed animator.
void Animator::OnDestroy() { OnDisable(); }

void Animator::AdvanceAll(float deltaTime) {
  std::vector<Animator*>& running = Running();
  // An animator that switches itself or another off while writing leaves the list;
  // walk a snapshot by handle so that none is visited twice or after it has gone.
  static std::vector<Ref<Animator>> snapshot;
  snapshot.assign(running.begin(), running.end());
  // registered_ is checked again at each turn because an earlier animator may have switched this
  // one off. Animators enabled during the walk are not in the snapshot and wait for the next call.
  for (const Ref<Animator>& ref : snapshot)
    if (Animator* animator = ref.get(); animator && animator->registered_) animator->Advance(deltaTime);
}

namespace Animations {

void Install(Engine& engine) {
  // The list is static and outlives an engine; emptying it here and at shutdown keeps one engine's
  // animators out of the next one's frames.
  Running().clear();
  engine.AddPhaseHook(FramePhase::Routines, [] { Animator::AdvanceAll(Time::deltaTime()); });
  engine.AddShutdownHook([] { Running().clear(); });
}

}  // namespace Animations
}  // namespace engine
