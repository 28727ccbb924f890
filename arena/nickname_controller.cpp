/*
 * Binds a label to a snake's head, then follows it each LateUpdate and switches the text child on
 * or off by the camera's view. The component's own object stays active, so it can keep following
 * while the text is hidden.
 */
#include "arena/nickname_controller.h"

#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/objects.h"
#include "engine/render/camera.h"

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
  ShowWhenInView();
}

void NicknameController::ShowWhenInView() {
  engine::Text* label = nameUI.get();
  // A text on this very object is never switched off, since that would also stop the LateUpdate
  // that has to switch it on again.
  if (!label || &label->gameObject() == &gameObject()) return;
  const engine::Camera* camera = engine::Camera::main();
  bool inView = true;
  if (camera) {
    const engine::Vector3 offset = transform().position() - camera->transform().position();
    // With an orthographic size of 10 and an aspect of 2, the label shows up to 14 units
    // vertically and 24 horizontally from the camera. Without a main camera it counts as in view.
    const float halfHeight = camera->orthographicSize() + kViewMargin;
    const float halfWidth = camera->orthographicSize() * camera->aspect() + kViewMargin;
    inView = std::abs(offset.x) <= halfWidth && std::abs(offset.y) <= halfHeight;
  }
  engine::GameObject& shown = label->gameObject();
  if (shown.activeSelf() != inView) shown.SetActive(inView);
}

}  // namespace arena
