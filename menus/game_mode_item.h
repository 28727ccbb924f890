#pragma once
// One card of the game-mode list: the mode's picture, name, description and the
// player's records in it, an overview and a detail side that the info button flips
// between, and a play button that starts a match in the mode.

#include "data/catalogs/game_mode_database.h"
#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/ui/image.h"
#include "engine/ui/text/text.h"

namespace menus {

class GameModeItem : public engine::Component {
 public:
  static constexpr float kFlipSeconds = 0.1f;
  static constexpr float kBannerSeconds = 0.5f;

  // Scene data.
  engine::Ref<engine::Image> background;
  engine::Ref<engine::Image> icon;
  engine::ObjectRef overviewPanel;
  engine::ObjectRef detailPanel;
  engine::ObjectRef eventHeader;  // the banner of the day's event card
  engine::Ref<engine::Text> nameText;
  engine::Ref<engine::Text> descriptionText;
  engine::Ref<engine::Text> scoreText;
  engine::Ref<engine::Text> killText;
  engine::Ref<engine::Text> timeText;
  engine::Ref<engine::Text> foodText;

  // Fills the card from a catalog entry and the saved records of its mode (a record
  // is appended for a mode never played).
  void Initialize(const data::GameModeData& gameModeData, bool isEventGameMode);
  // The play button.
  void OnStartGameMode();
  // The info button: a quarter turn out, the sides swapped, and back.
  void OnInfoButton();

  data::GameMode gameMode() const { return gameMode_; }
  bool isOverview() const { return isOverview_; }

 private:
  data::GameMode gameMode_ = data::GameMode::QuickPlay;
  bool isOverview_ = true;
};

}  // namespace menus
