#pragma once
// The game-over panel: when first switched on at the end of a match it settles the
// match in one step (the interstitial, the rank and score, a new best score, the
// coins, the experience), then shows the level reached. Rewards are granted once,
// by the panel's first activation; the coin report to the backend is not awaited.

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/routine.h"
#include "engine/ui/image.h"
#include "engine/ui/text/text.h"

namespace arena {

class GameoverPanel : public engine::Component {
 public:
  static engine::Ref<GameoverPanel> instance;
  static constexpr double kNewBestDelay = 1.5;

  // Scene data.
  engine::ObjectRef normalScoreGroup;
  engine::Ref<engine::Text> rankUI;
  engine::Ref<engine::Text> scoreUI;
  engine::ObjectRef newBestUI;
  engine::Ref<engine::Text> currentLevelUI;
  engine::Ref<engine::Text> xpUI;
  engine::Ref<engine::Text> prizeCoinUI;
  engine::Ref<engine::Image> xpBarUI;
  engine::ObjectRef battleRoyaleGroup;
  engine::Ref<engine::Text> battleRoyaleRankUI;

  void UpdatePanelData();
  engine::Routine DisplayMewBestDelayedCo();

 protected:
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  bool settled_ = false;
};

}  // namespace arena
