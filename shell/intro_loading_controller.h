#pragma once
// The overlay that covers the arena while a match is set up: it waits the match's
// loading delay, plays its hide animation, goes away and tells the match to start.
// The match side (its loading delay and its start) is bound by the scene builder,
// so the shell needs no knowledge of the arena.

#include <functional>

#include "engine/anim/animator.h"
#include "engine/core/component.h"
#include "engine/core/handle.h"

namespace shell {

class IntroLoadingController : public engine::Component {
 public:
  static engine::Ref<IntroLoadingController> instance;

  // Scene data.
  engine::ObjectRef loadingPanel;
  std::function<float()> loadingDelay;  // seconds before the hide animation starts
  std::function<void()> startTheGame;   // called once the overlay is gone

  engine::Routine HideLoadingPanel();

 protected:
  void Awake() override;
  void Start() override;

 private:
  engine::Ref<engine::Animator> lpAnimator_;
};

}  // namespace shell
