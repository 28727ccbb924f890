/*
 * The help pages sit side by side in one holder that is slid by a page width at a time. The button
 * handlers check the ends of the range, then MoveSlides takes the canSlide_ lock, updates the page
 * number at once and starts a coroutine for the movement. The lock is released when the movement
 * ends, so presses in between click but turn no page.
 */
#include "menus/help_panel.h"

#include <algorithm>
#include <string>

#include "data/save_system.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/routine.h"
#include "engine/core/time.h"
#include "engine/ui/rect_transform.h"
#include "menus/menu_sounds.h"

namespace menus {
namespace {

std::string Describe(engine::Vector2 v) {
  return "(" + std::to_string(v.x) + ", " + std::to_string(v.y) + ")";
}

}  // namespace

void HelpPanel::Awake() {
  currentSlideNumber_ = 1;
  canSlide_ = true;
}

void HelpPanel::OnEnable() {
  // Until the saved flag is set, the close button stays hidden here and appears on reaching the
  // last page.
  if (closeButton) closeButton->SetActive(data::SaveSystem::Instance().gameData().GetGameDatabase().isTutorialShow);
}

void HelpPanel::NextSlide() {
  PlayClick();
  if (currentSlideNumber_ != totalSlides) MoveSlides(-1);
}

void HelpPanel::PreviousSlide() {
  PlayClick();
  if (currentSlideNumber_ != 1) MoveSlides(1);
}

void HelpPanel::MoveSlides(int dir) {
  if (!canSlide_) return;
  canSlide_ = false;
  // The direction is that of the holder, opposite to the page number: -1 shifts the holder left
  // and takes page 1 to page 2.
  currentSlideNumber_ -= dir;
  if (currentSlideNumber_ == totalSlides && closeButton) closeButton->SetActive(true);
  if (pageNumberUI) pageNumberUI->SetText(std::to_string(currentSlideNumber_) + "/" + std::to_string(totalSlides));

  engine::RectTransform* holder = masterSlideHolder ? masterSlideHolder->GetComponent<engine::RectTransform>() : nullptr;
  if (!holder) {
    // No coroutine will run to release the lock, so it is released here.
    canSlide_ = true;
    return;
  }
  StartCoroutine([](engine::Ref<HelpPanel> self, engine::Ref<engine::RectTransform> slides, int direction)
                     -> engine::Routine {
    const engine::Vector2 start = slides->anchoredPosition();
    const engine::Vector2 target(start.x + static_cast<float>(direction) * kPageWidth, start.y);
    engine::Log::Info("dir: " + std::to_string(direction));
    engine::Log::Info("currentPos: " + Describe(start));
    engine::Log::Info("targetPos: " + Describe(target));
    float t = 0.0f;
    while (t < 1.0f) {
      // Progress grows with frame time, so a move lasts about 1 / kMoveSpeed seconds at any frame
      // rate.
      t += engine::Time::deltaTime() * kMoveSpeed;
      const float u = std::clamp(t, 0.0f, 1.0f);
      // Eases in and out: u = 0.25 gives about 0.16, 0.5 gives 0.5. As u is clamped, the last step
      // has s = 1 and lands exactly on the target x.
      const float s = u * u * (3.0f - 2.0f * u);
      if (!slides) co_return;
      slides->SetAnchoredPosition({start.x * (1.0f - s) + target.x * s, 0.0f});
      co_await engine::NextFrame();
    }
    if (self) self->canSlide_ = true;
  }(this, holder, dir));
}

}  // namespace menus
