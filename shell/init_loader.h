#pragma once
// The guard of a scene that must not run before the app-wide services exist: when
// no object carries the tag "MusicPlayer" (the sign that "Init" has made them), the
// scene is replaced by "Init" at once.

#include "engine/core/component.h"

namespace shell {

class InitLoader : public engine::Component {
 protected:
  void Awake() override;
};

}  // namespace shell
