#pragma once
// One skin button of the customize panel (a food skin or an arena floor): shows
// its icon, and a frame while its skin is the chosen one of its kind.

#include <functional>
#include <string>

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/handle.h"
#include "engine/render/sprite.h"
#include "engine/ui/image.h"

namespace menus {

class SkinButtonController : public engine::Component {
 public:
  enum class SkinTypes { Food = 0, Pit = 1 };
  using SkinSelectionAction = std::function<void()>;

  // Raised after a skin has been chosen; every enabled skin button listens.
  static engine::Event<> OnSkinSelection;

  // Template data.
  engine::Ref<engine::Image> icon;
  engine::ObjectRef buttonSelectFrame;

  bool isSelected = false;
  SkinTypes skinType = SkinTypes::Food;
  int skinButtonID = 0;

  void Insialize(SkinTypes type, int skinId, engine::SpritePtr iconImage);
  void UpdateItemStatus();
  // Bound to the button; `sbc` only names the button in the log, the choice is
  // always this button's own.
  void SelectButton(engine::Ref<SkinButtonController> sbc);

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void Start() override;

 private:
  uint64_t subscription_ = 0;
};

std::string EnumName(SkinButtonController::SkinTypes type);

}  // namespace menus
