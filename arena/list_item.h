#pragma once
// One row of a leaderboard: rank, name and score, all three in the row's colour.

#include <string>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/render/color.h"
#include "engine/ui/text/text.h"

namespace arena {

class ListItem : public engine::Component {
 public:
  // Template data.
  engine::Ref<engine::Text> rankUI;
  engine::Ref<engine::Text> playerNameUI;
  engine::Ref<engine::Text> scoreUI;

  // The values last written.
  int rank = 0;
  std::string playerName;
  int score = 0;

  // A label whose text is unchanged keeps it, so a steady list reshapes nothing.
  void BuildListItemInstance(int _rank, const std::string& _playerName, int _score, const engine::Color& _color);
};

}  // namespace arena
