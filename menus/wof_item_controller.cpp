/*
 * Copies the prize record of its type from the live wheel and shows it; the wheel sets its
 * instance in Awake, which must have run before this slot starts.
 */
#include "menus/wof_item_controller.h"

#include "engine/core/log.h"
#include "engine/render/sprite_library.h"
#include "menus/wof_controller.h"

namespace menus {

void WofItemController::Start() { UpdateItemState(); }

void WofItemController::UpdateItemState() {
  if (!WofController::instance) {
    engine::Log::Error("A wheel slot without a wheel");
    return;
  }
  itemData = WofController::instance->GetItemDataByType(itemType);
  if (itemIconUI) itemIconUI->SetSprite(engine::Sprites::Load(itemData.wheelItemIcon));
  if (itemValueUI) itemValueUI->SetText("x" + std::to_string(itemData.wheelItemValue));
}

}  // namespace menus
