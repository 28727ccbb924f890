#pragma once
// The coin balance on a panel that hides the menu's own counter (the shops): the
// label follows the saved balance, and its text is rewritten only when the balance
// has changed.

#include <optional>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/ui/text/text.h"

namespace menus {

class BalanceLabel : public engine::Component {
 public:
  // Scene data.
  engine::Ref<engine::Text> label;

 protected:
  void OnEnable() override;
  void Update() override;

 private:
  void Refresh();
  std::optional<int> shown_;
};

}  // namespace menus
