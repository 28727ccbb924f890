#pragma once
// Reports, once at creation, whether the app runs on a mobile platform: to the debug
// log and to an on-screen debug text. The latest copy becomes `instance`.

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/ui/text/text.h"

namespace shell {

class PlatformDetector : public engine::Component {
 public:
  static engine::Ref<PlatformDetector> instance;

  // Scene data.
  engine::Ref<engine::Text> debugText;

  bool IsMobilePlatform() const;
  bool IsMobilePlatformExternal() const { return false; }

 protected:
  void Awake() override;
};

}  // namespace shell
