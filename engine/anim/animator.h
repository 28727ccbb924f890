#pragma once
// Plays the named states of an animator controller on the animator's object and the
// objects below it. Animators advance once per frame, after the routines and
// before the after-updates, in scaled time times the animator's and the state's
// speed.
//
// - Play starts a state from a point of its length (0 its start, 1 its end); its time
//   counts from the call, so a state played during a frame's updates or routines
//   writes its first pose in that frame. A state the controller lacks logs a warning
//   and changes nothing.
// - A looped state wraps around; a state played once writes its last pose when it
//   reaches its end and then stops writing, so that other code may move the objects.
// - Disabled, the animator writes nothing; enabled again, it starts its default
//   state (when the controller has one).

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/animator_controller.h"
#include "engine/core/component.h"
#include "engine/core/handle.h"

namespace engine {

class Engine;
struct AnimatedProperty;

class Animator : public Component {
 public:
  void SetController(std::shared_ptr<const AnimatorController> controller);
  const AnimatorController* controller() const { return controller_.get(); }

  void Play(std::string_view state, float normalizedTime = 0.0f);
  bool HasState(std::string_view state) const;
  // The playing state's name, or an empty text.
  std::string_view currentState() const;
  // How far the state has come: 0 at its start, 1 at its end (growing past 1 while a
  // looped state repeats).
  float normalizedTime() const;
  // Whether a state is playing and, when it plays once, has not reached its end.
  bool isPlaying() const;

  float speed() const { return speed_; }
  // A non-finite speed is refused with a log line.
  void SetSpeed(float speed);

  // Advances every enabled animator (the engine's frame does this once installed).
  static void AdvanceAll(float deltaTime);

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  struct Binding {
    const AnimationTrack* track;
    const AnimatedProperty* property;
    ObjectRef target;
  };

  void Start(const AnimationState& state, float normalizedTime);
  void Bind();
  void Advance(float deltaTime);
  void Write();

  std::shared_ptr<const AnimatorController> controller_;
  const AnimationState* state_ = nullptr;
  std::vector<Binding> bindings_;
  float time_ = 0.0f;
  float speed_ = 1.0f;
  uint64_t startFrame_ = 0;
  bool finished_ = false;
  bool registered_ = false;
};

namespace Animations {
// Hooks the animators into `engine`'s frames.
void Install(Engine& engine);
}  // namespace Animations

}  // namespace engine
