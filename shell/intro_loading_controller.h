#pragma once
// Stand-in for the app shell's match loading overlay until it lands: the overlay
// covers the arena when "Game" loads, goes after the match's loading delay and a
// short fade, and then hands the match to the player through `onHidden` (bound by
// the scene builder, so the shell needs no arena type).

#include <functional>

#include "engine/core/component.h"
#include "engine/core/handle.h"

namespace shell {

class IntroLoadingController : public engine::Component {
 public:
  static engine::Ref<IntroLoadingController> instance;

  engine::ObjectRef loadingPanel;  // scene data
  float loadingDelay = 0.5f;       // scene data: the match's wait before the overlay goes
  std::function<void()> onHidden;  // scene data

  engine::Routine HideLoadingPanel();

 protected:
  void Awake() override;
  void Start() override;
  void OnDestroy() override;
};

}  // namespace shell
