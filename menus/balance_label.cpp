#include "menus/balance_label.h"

#include <string>

#include "data/save_system.h"

namespace menus {

void BalanceLabel::OnEnable() { Refresh(); }
void BalanceLabel::Update() { Refresh(); }

void BalanceLabel::Refresh() {
  const int coins = data::SaveSystem::Instance().gameData().GetProfile().coin;
  if (shown_ == coins) return;
  shown_ = coins;
  if (engine::Text* text = label.get()) text->SetText(std::to_string(coins));
}

}  // namespace menus
