#pragma once
// A snake's name label: floats 2 units above its head whatever the heading, and
// removes itself once the head is gone. The text is set once, when bound.
//
// The text sits on a child that is switched off while the label is out of the main
// camera's view: the interface's per-frame passes then skip it.

#include <string>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/ui/text/text.h"

namespace arena {

class NicknameController : public engine::Component {
 public:
  static constexpr float kHeightAboveHead = 2.0f;
  // How far beyond the view's edge a label still counts as seen (world units).
  static constexpr float kViewMargin = 4.0f;

  engine::ObjectRef targetToFollow;
  std::string nameToDisplay;
  engine::Ref<engine::Text> nameUI;  // template data: on a child of the label

  void UpdateNicknameData(engine::GameObject& actor, const std::string& name);

 protected:
  void LateUpdate() override;

 private:
  void ShowWhenInView();
};

}  // namespace arena
