#pragma once
// The menu's decorative snake in the player's skin: a head and a row of body parts,
// each part following the height of the one before it with a soft lag. The skin
// shop previews skins on it; the menu moves it between the main page and the skin
// panel. It takes no input.

#include <vector>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/objects.h"
#include "engine/render/sprite_renderer.h"

namespace menus {

class DemoSnake : public engine::Component {
 public:
  static constexpr int kBodyParts = 15;
  static constexpr float kPartSpacing = 0.75f;

  // Scene data.
  engine::Ref<engine::SpriteRenderer> headShape;
  engine::ObjectRef headPart;
  const engine::ObjectTemplate* bodyPart = nullptr;  // carries a DemoBodypart
  engine::ObjectRef bodyPartsHolder;

  int totalBodyParts = 0;
  std::vector<engine::ObjectRef> bodyParts;  // in creation order
  engine::ObjectRef lastBodypart;
  // The saved skin; the skin shop sets it after a choice.
  int skinID = 0;

  // Shows the head in `skinID` and adds the parts, one per frame.
  void CreateDemoSnake(int totalBodyparts);
  void AddBodypart(int amount);
  // Another skin on the head and every part; `skinID` stays.
  void PreviewSkin(int skinID);
  void ResetDemoSnakeSkin() { PreviewSkin(skinID); }

 protected:
  void Start() override;

 private:
  void AddOnePart();
};

}  // namespace menus
