#pragma once
// A snake's name label: floats 2 units above its head whatever the heading, and
// removes itself once the head is gone. The text is set once, when bound.

#include <string>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/ui/text/text.h"

namespace arena {

class NicknameController : public engine::Component {
 public:
  static constexpr float kHeightAboveHead = 2.0f;

  engine::ObjectRef targetToFollow;
  std::string nameToDisplay;
  engine::Ref<engine::Text> nameUI;  // template data

  void UpdateNicknameData(engine::GameObject& actor, const std::string& name);

 protected:
  void LateUpdate() override;
};

}  // namespace arena
