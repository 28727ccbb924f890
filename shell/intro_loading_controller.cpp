/*
 * Runs the overlay's life as one coroutine. Awake shows the panel and fetches its animator, then
 * Start begins the wait that ends in startTheGame.
 */
#include "shell/intro_loading_controller.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"

namespace shell {

engine::Ref<IntroLoadingController> IntroLoadingController::instance;

void IntroLoadingController::Awake() {
  instance = this;
  if (engine::GameObject* panel = loadingPanel.get()) {
    panel->SetActive(true);
    lpAnimator_ = panel->GetComponent<engine::Animator>();
  }
}

void IntroLoadingController::Start() { StartCoroutine(HideLoadingPanel()); }

engine::Routine IntroLoadingController::HideLoadingPanel() {
  float delay = loadingDelay ? loadingDelay() : 0.0f;
  co_await engine::WaitForSeconds(delay);
  if (engine::Animator* animator = lpAnimator_.get()) animator->Play("HideLoadingPanel");
  // Leaves the hide animation half a second before the panel is switched off. A delay of 2 seconds
  // thus starts the match after about 2.5; an unbound delay counts as 0.
  co_await engine::WaitForSeconds(0.5);
  if (engine::GameObject* panel = loadingPanel.get()) panel->SetActive(false);
  if (startTheGame) startTheGame();
}

}  // namespace shell
