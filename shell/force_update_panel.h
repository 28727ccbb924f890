#pragma once
// The version check of the loading screen and the update panel it may open. The
// backend names the newest version code and the lowest one that may go on without
// updating; an older build shows the panel with the update's description and a
// button to the store's address, and a build below the lowest gets no back button,
// so start-up stops there.

#include <optional>
#include <string>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/task.h"
#include "engine/ui/text/text.h"

namespace shell {

class LoadingSplash;

class ForceUpdatePanel : public engine::Component {
 public:
  // Scene data.
  engine::Ref<engine::Text> descriptionText;
  engine::ObjectRef backButton;
  engine::Ref<LoadingSplash> loadingSplash;

  // The download address of the last reply that announced an update.
  std::optional<std::string> updateUrl;

  // Starts the check and returns at once.
  void CheckUpdate();
  // The installed build's version code, or -1 when it cannot be read.
  int GetVersionCode() const;
  // Bound to the update button: opens the download address; the panel stays.
  void OnUpdateButton();
  // Bound to the back button: hides the panel and goes on with the start-up.
  void BackButton();

 private:
  engine::Task<> Check();
};

}  // namespace shell
