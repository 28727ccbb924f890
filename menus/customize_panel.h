#pragma once
// The customize panel: two tabs, one with a button per food skin and one with a
// button per arena floor. Choices cost nothing and are written by the next save.

#include <array>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/objects.h"
#include "engine/render/sprite.h"
#include "engine/ui/button.h"

namespace menus {

class CustomizePanel : public engine::Component {
 public:
  // Scene data. Each sub-panel carries an animator with "PopIn" and "PopOut".
  std::vector<engine::ObjectRef> availableSubPanels;  // index = tab id
  std::vector<engine::Ref<engine::Button>> settingTabButtons;
  std::array<engine::SpritePtr, 2> availableTabSprites;  // [0] the chosen tab, [1] the others
  const engine::ObjectTemplate* UIFoodSkinPrefab = nullptr;
  const engine::ObjectTemplate* UIPitSkinPrefab = nullptr;
  engine::ObjectRef foodSkinContent;
  engine::ObjectRef pitSkinContent;

  void InitsializeUIFoodSkin();
  void InitsializeUIPitSkin();
  // Each time the menu opens the panel: tab 0.
  void Initialize();
  void SelectCustomizePanelByTabID(int tabID);

 protected:
  void Start() override;

 private:
  void SetTabSprites(int tabID);
};

}  // namespace menus
