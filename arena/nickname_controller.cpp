#include "arena/nickname_controller.h"

#include "engine/core/game_object.h"
#include "engine/core/objects.h"

namespace arena {

void NicknameController::UpdateNicknameData(engine::GameObject& actor, const std::string& name) {
  targetToFollow = &actor;
  nameToDisplay = name;
  if (engine::Text* label = nameUI.get()) label->SetText(nameToDisplay);
}

// Made after its snake, so this runs after the head has moved in the same frame.
void NicknameController::LateUpdate() {
  engine::GameObject* target = targetToFollow.get();
  if (!target) {
    engine::Destroy(gameObject());
    return;
  }
  transform().SetPosition(target->transform().position() + engine::Vector3(0.0f, kHeightAboveHead, 0.0f));
}

}  // namespace arena
