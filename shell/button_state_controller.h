#pragma once
// One of the menu's two switch buttons (music, sound): shows the switch's saved
// state (again each time it is shown), and when pressed flips the saved switch and
// sets the live one to match. The change is written by the next save that anything
// else makes.

#include <array>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/render/sprite.h"
#include "engine/ui/image.h"

namespace shell {

class ButtonStateController : public engine::Component {
 public:
  enum class SoundType { Music = 0, Sound = 1 };

  // Scene data.
  SoundType type = SoundType::Music;
  std::array<engine::SpritePtr, 2> availableStates;  // [0] off, [1] on
  engine::ObjectRef buttonImage;

  void ChangeSprite();
  // Bound to the button.
  void ChangeState();

 protected:
  void Start() override;
  void OnEnable() override;

 private:
  engine::Ref<engine::Image> r_;
};

}  // namespace shell
