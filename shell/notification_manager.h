#pragma once
// Schedules the reminder of each start: every notification an earlier start left
// behind is cancelled and one reminder is scheduled three days ahead, repeating every
// three days, so it fires only after the player has stayed away that long.

#include <string>
#include <vector>

#include "engine/core/component.h"

namespace shell {

class NotificationManager : public engine::Component {
 public:
  static constexpr const char* kChannelId = "default_channel";

  // Scene data: one is drawn for each scheduling.
  std::vector<std::string> notifDescription;
  bool isPaused = false;

 protected:
  void Awake() override;

 private:
  void SetNotif();
};

}  // namespace shell
