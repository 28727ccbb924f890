#include "shell/toast_canvas.h"

#include "api/toast_sink.h"
#include "engine/core/game_object.h"
#include "engine/core/objects.h"
#include "engine/core/time.h"
#include "engine/tween/transform_tweens.h"

namespace shell {

engine::Ref<ToastCanvas> ToastCanvas::Instance;

void ToastCanvas::Awake() {
  if (ToastCanvas* existing = Instance.get(); existing && existing != this) {
    engine::Destroy(gameObject());
    return;
  }
  Instance = this;
  engine::DontDestroyOnLoad(gameObject());
  // The handler looks the overlay up on every call, so it never reaches a dead one.
  api::SetToastHandler([](const std::string& note, float seconds, bool isError) {
    if (ToastCanvas* overlay = Instance.get()) overlay->ShowToast(note, seconds, isError);
  });
}

void ToastCanvas::OnDestroy() {
  // A later copy destroyed in Awake must not unbind the first overlay.
  if (Instance.get() != this) return;
  Instance = {};
  api::SetToastHandler(nullptr);
}

void ToastCanvas::Start() { SetLabelShown(false); }

// The toast's rectangle holds the label and whatever backs it, so the whole toast
// shows and hides with it; without one, the label alone.
void ToastCanvas::SetLabelShown(bool shown) {
  if (engine::RectTransform* toast = toastTextTransform.get()) toast->gameObject().SetActive(shown);
  else if (engine::Text* label = toastText.get()) label->gameObject().SetActive(shown);
}

void ToastCanvas::ShowToast(const std::string& note, float time, bool isError) {
  engine::Text* label = toastText.get();
  engine::RectTransform* rect = toastTextTransform.get();
  engine::CanvasGroup* group = toastTextAlpha.get();
  if (label) label->SetColor(isError ? errorColor : noramalColor);
  checkShow_ = true;
  // With the default of 2, a time of 0.5 becomes 2, while 1 stays 1.
  if (time < 1.0f) time = defaultShowTime;
  showTimer_ = time;
  if (label) label->SetText(note);
  // Stopped where they are: the old move's completion must not hide the new toast.
  moveTween_.Kill();
  scaleTween_.Kill();
  alphaTween_.Kill();
  SetLabelShown(true);
  // Without either part the toast stands still, and the timer in Update hides it.
  if (!rect || !group) return;

  // The last toast may have left the label moved, shrunk and faded, and the tweens below start
  // from the current values.
  rect->SetAnchoredPosition({0.0f, 0.0f});
  rect->transform().SetLocalScale(engine::Vector3(1.0f));
  group->SetAlpha(1.0f);

  const float risenY = rect->transform().position().y + 100.0f;
  engine::Ref<engine::RectTransform> rising = rect;
  moveTween_ = engine::Tweens::To<float>(
                   *rect, [rising] { return rising->anchoredPosition().y; },
                   [rising](const float& y) { rising->SetAnchoredPosition({rising->anchoredPosition().x, y}); },
                   risenY, showTimer_)
                   .SetEase(engine::Ease::Linear)
                   .OnComplete([self = engine::Ref<ToastCanvas>(this)] {
                     // The overlay may be gone by the time the move completes, so it is looked up
                     // again.
                     if (ToastCanvas* overlay = self.get()) overlay->SetLabelShown(false);
                   });
  // Shrinks from the scale of 1 set above to 0.8.
  scaleTween_ = engine::Tweens::Scale(rect->transform(), rect->transform().localScale() * 0.8f, showTimer_)
                    .SetEase(engine::Ease::Linear);
  engine::Ref<engine::CanvasGroup> fading = group;
  alphaTween_ = engine::Tweens::To<float>(
                    *group, [fading] { return fading->alpha(); }, [fading](const float& a) { fading->SetAlpha(a); },
                    0.0f, showTimer_)
                    .SetEase(engine::Ease::Linear);
}

void ToastCanvas::CloseToast() {
  checkShow_ = false;
  SetLabelShown(false);
}

void ToastCanvas::Update() {
  if (!checkShow_) return;
  showTimer_ -= engine::Time::deltaTime();
  if (showTimer_ < 0.0f) CloseToast();
}

}  // namespace shell
