/*
 * Rows are built from the booster catalog when the component starts, and handles to them are kept,
 * so opening the panel only refreshes the amounts shown.
 */
#include "menus/booster_shop.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "menus/panel_services.h"
#include "menus/ui_booster_item.h"

namespace menus {

void BoosterShop::Start() { InsializeUIBoosterItem(); }

// Rows are appended without clearing the list, so a second call would add a second set.
void BoosterShop::InsializeUIBoosterItem() {
  if (!UIBoosterPrefab || !boosterPlace) {
    engine::Log::Error("The booster shop has no row template");
    return;
  }
  for (const data::BoosterData& entry : Services().boosterDatabase().boosterData) {
    engine::GameObject& row = engine::Instantiate(*UIBoosterPrefab, &boosterPlace->transform());
    auto* item = row.GetComponent<UIBoosterItem>();
    // A row without the item component stays under its parent but is neither filled nor listed for
    // refreshing.
    if (!item) continue;
    item->Initialize(entry, *this);
    uIBoosterItems.push_back(item);
  }
}

void BoosterShop::OpenBoosterPanel() {
  for (const engine::Ref<UIBoosterItem>& item : uIBoosterItems)
    if (item) item->UpdateAmount();
}

}  // namespace menus
