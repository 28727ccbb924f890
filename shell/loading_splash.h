#pragma once
// The loading screen of "Init": a progress bar with its percentage while the version
// is checked, the player's state is synchronised with the backend and the first-run
// set-up is made; then "Menu" is loaded. Every failed step shows the retry panel,
// and a retry starts again at the version check.

#include <string>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/task.h"
#include "engine/ui/image.h"
#include "engine/ui/text/text.h"

namespace shell {

class ForceUpdatePanel;

class LoadingSplash : public engine::Component {
 public:
  static constexpr float kBarStepSeconds = 0.5f;
  static constexpr int kWelcomeCoins = 50;
  static constexpr double kMenuDelaySeconds = 2.0;

  // Scene data.
  engine::Ref<engine::Image> loadingBar;
  engine::Ref<engine::Text> loadingText;
  engine::Ref<ForceUpdatePanel> forceUpdatePanel;
  engine::ObjectRef retryPanel;
  engine::ObjectRef loadingPanel;

  // Starts the synchronisation and returns at once.
  void FetchData();
  // Shows the retry panel in place of the loading panel.
  void ApiFail();
  // Bound to the retry panel's button.
  void OnRetryButton();

 protected:
  void Start() override;

 private:
  void BarTo(float target);
  void ShowLoading();
  engine::Task<> Synchronise();
  // The steps; false when one failed and the retry panel is due.
  engine::Task<bool> SynchroniseSteps();
};

}  // namespace shell
