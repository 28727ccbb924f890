#pragma once
// Bot nicknames and the floating name labels. Until the labels are built bots go
// without a name.

#include <string>

#include "engine/core/component.h"
#include "engine/core/handle.h"

namespace arena {

class NicknameGenerator : public engine::Component {
 public:
  static engine::Ref<NicknameGenerator> instance;

  std::string GenerateNickname();
  void CreateStickyNickname(engine::GameObject& actor);

 protected:
  void Awake() override;
  void OnDestroy() override;
};

}  // namespace arena
