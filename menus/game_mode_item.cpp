#include "menus/game_mode_item.h"

#include <string>

#include "data/save_system.h"
#include "engine/core/game_object.h"
#include "engine/render/sprite_library.h"
#include "engine/tween/transform_tweens.h"
#include "engine/ui/rect_transform.h"
#include "menus/menu_manager.h"
#include "menus/menu_services.h"
#include "menus/menu_sounds.h"
#include "menus/number_text.h"

namespace menus {
namespace {

// Labels not set in the scene are skipped, so a card layout may leave some out.
void SetText(const engine::Ref<engine::Text>& label, std::string text) {
  if (label) label->SetText(std::move(text));
}

}  // namespace

void GameModeItem::Initialize(const data::GameModeData& data, bool isEventGameMode) {
  gameMode_ = data.gameMode;
  if (background) background->SetSprite(engine::Sprites::Load(data.uiBackgroundItem));
  if (icon) icon->SetSprite(engine::Sprites::Load(data.icon));
  SetText(nameText, LocalizedString(data.name));
  SetText(descriptionText, LocalizedString(data.description));

  auto record = data::SaveSystem::Instance().gameData().GetModeActivity(gameMode_);
  SetText(scoreText, std::to_string(record->score));
  SetText(killText, std::to_string(record->kill));
  SetText(foodText, std::to_string(record->collectedFood));
  SetText(timeText, PlayTimeText(record->playTime));

  if (!eventHeader) return;
  eventHeader->SetActive(isEventGameMode);
  // An ordinary card ends here with its banner hidden and no tween started.
  if (!isEventGameMode) return;
  auto* banner = eventHeader->GetComponent<engine::RectTransform>();
  if (!banner) return;
  // The banner bobs: towards a point one unit above its height, and back, forever.
  engine::Ref<engine::RectTransform> target(banner);
  const engine::Vector2 end(0.0f, eventHeader->transform().position().y + 1.0f);
  // The tween has no end of its own, so its getter and setter go through the handle and do nothing
  // once the banner is destroyed. One way takes 0.5 seconds, a full bob one second.
  engine::Tweens::To<engine::Vector2>(
      *banner, [target] { return target ? target->anchoredPosition() : engine::Vector2(0.0f); },
      [target](const engine::Vector2& at) {
        if (target) target->SetAnchoredPosition(at);
      },
      end, kBannerSeconds)
      .SetLoops(-1, engine::LoopType::Yoyo);
}

void GameModeItem::OnStartGameMode() {
  if (MenuManager* menu = MenuManager::Instance.get()) menu->LoadGame(gameMode_);
}

void GameModeItem::OnInfoButton() {
  PlayClick();
  engine::Ref<GameModeItem> self(this);
  engine::Tweens::Rotate(transform(), {0.0f, 90.0f, 0.0f}, kFlipSeconds).OnComplete([self] {
    if (!self) return;
    engine::Tweens::Rotate(self->transform(), {0.0f, 0.0f, 0.0f}, kFlipSeconds);
    self->isOverview_ = !self->isOverview_;
    if (self->detailPanel) self->detailPanel->SetActive(!self->isOverview_);
    if (self->overviewPanel) self->overviewPanel->SetActive(self->isOverview_);
  });
}

}  // namespace menus
