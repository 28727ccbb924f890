#pragma once
// The help slides: four pages side by side in one holder, moved a page at a time
// with a smooth step, and a close button that stays hidden on the very first
// showing until the last page is reached.

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/ui/text/text.h"

namespace menus {

class HelpPanel : public engine::Component {
 public:
  static constexpr int kTotalSlides = 4;
  static constexpr float kPageWidth = 2000.0f;
  static constexpr float kMoveSpeed = 4.0f;  // a move takes a quarter of a second

  // Scene data.
  engine::ObjectRef masterSlideHolder;  // its anchored x selects the page
  engine::Ref<engine::Text> pageNumberUI;
  engine::ObjectRef closeButton;

  // The next and previous buttons.
  void NextSlide();
  void PreviousSlide();
  // -1 goes forward, +1 back; refused while a page change is moving.
  void MoveSlides(int dir);

  int currentSlideNumber() const { return currentSlideNumber_; }
  bool canSlide() const { return canSlide_; }

 protected:
  void Awake() override;
  void OnEnable() override;

 private:
  int totalSlides = kTotalSlides;
  int currentSlideNumber_ = 1;
  bool canSlide_ = true;
};

}  // namespace menus
