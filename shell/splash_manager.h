#pragma once
// The maker's splash, the first scene of the build: once it has played, the scene
// data calls LoadNextScene, which enters the next scene of the build order.

#include "engine/core/component.h"

namespace shell {

class SplashManager : public engine::Component {
 public:
  void LoadNextScene();
};

}  // namespace shell
