#include "shell/intro_loading_controller.h"

#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/ui/canvas_group.h"

namespace shell {

engine::Ref<IntroLoadingController> IntroLoadingController::instance;

void IntroLoadingController::Awake() {
  instance = this;
  if (engine::GameObject* panel = loadingPanel.get()) panel->SetActive(true);
}

void IntroLoadingController::OnDestroy() {
  if (instance.get() == this) instance.Reset();
}

void IntroLoadingController::Start() { StartCoroutine(HideLoadingPanel()); }

engine::Routine IntroLoadingController::HideLoadingPanel() {
  co_await engine::WaitForSeconds(loadingDelay);
  // The overlay fades away over the half second before it is hidden.
  engine::GameObject* panel = loadingPanel.get();
  auto* group = panel ? panel->GetComponent<engine::CanvasGroup>() : nullptr;
  const double fadeEnd = engine::Time::time() + 0.5;
  while (engine::Time::time() < fadeEnd) {
    if (group) group->SetAlpha(static_cast<float>((fadeEnd - engine::Time::time()) / 0.5));
    co_await engine::NextFrame();
  }
  if ((panel = loadingPanel.get())) panel->SetActive(false);
  if (onHidden) onHidden();
}

}  // namespace shell
