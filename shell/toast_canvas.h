#pragma once
// The persistent overlay that shows one short message at a time over whatever is on
// screen: the label rises, shrinks and fades out over its show time. A new toast
// replaces the one on screen at once; there is no queue. The first overlay binds
// itself as the backend client's toast sink; a later copy destroys its own object.

#include <string>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/render/color.h"
#include "engine/tween/tween.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text/text.h"

namespace shell {

class ToastCanvas : public engine::Component {
 public:
  static engine::Ref<ToastCanvas> Instance;

  // Scene data.
  engine::Ref<engine::Text> toastText;
  // The rectangle that rises, shrinks and fades: the label's own, or one that holds
  // the label with a backing plate; it is shown and hidden with the toast.
  engine::Ref<engine::RectTransform> toastTextTransform;
  engine::Ref<engine::CanvasGroup> toastTextAlpha;
  engine::Color errorColor = engine::Color::FromHex(0xff5a5a);
  engine::Color noramalColor = engine::Color::White();
  float defaultShowTime = 2.0f;  // used when a caller asks for less than 1 s

  // Shows `note` for `time` seconds of scaled game time.
  void ShowToast(const std::string& note, float time, bool isError);
  void CloseToast();

  bool checkShow() const { return checkShow_; }
  float showTimer() const { return showTimer_; }

 protected:
  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

 private:
  void SetLabelShown(bool shown);

  bool checkShow_ = false;
  float showTimer_ = 0.0f;
  engine::Tween moveTween_, scaleTween_, alphaTween_;
};

}  // namespace shell
