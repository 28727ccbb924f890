#pragma once
// The base of the controls the pointer works (buttons, input fields, scroll bars):
// an interactable flag, and a colour tint of the target graphic for each state
// (normal, hovered, pressed, disabled) that fades in over a short time.
//
// A control is interactable when its own flag is set and every canvas group above
// it is interactable; a control that is not receives pointer events but does
// nothing with them. A control that is not interactable, or whose component is
// switched off, shows the disabled tint (the latter where its target graphic is on
// its own object, which the drawing checks).

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/render/color.h"
#include "engine/ui/graphic.h"
#include "engine/ui/pointer_events.h"

namespace engine {

struct ColorBlock {
  Color normal = Color::White();
  Color highlighted{0.96f, 0.96f, 0.96f, 1.0f};
  Color pressed{0.78f, 0.78f, 0.78f, 1.0f};
  Color disabled{0.78f, 0.78f, 0.78f, 0.5f};
  float fadeDuration = 0.1f;
};

class Selectable : public Component,
                   public IPointerDownHandler,
                   public IPointerUpHandler,
                   public IPointerEnterHandler,
                   public IPointerExitHandler {
 public:
  bool interactable() const { return interactable_; }
  void SetInteractable(bool interactable) { interactable_ = interactable; }
  bool IsInteractable() const;

  Graphic* targetGraphic() const { return targetGraphic_.get(); }
  void SetTargetGraphic(Graphic* graphic) { targetGraphic_ = graphic; }
  const ColorBlock& colors() const { return colors_; }
  void SetColors(const ColorBlock& colors) { colors_ = colors; }

  // The tint its target graphic is drawn with: the disabled one while the component
  // is switched off (it runs no updates then), else the graphic's own, fading one.
  Color drawnTint() const;

  bool isPressed() const { return pressed_; }
  bool isHovered() const { return hovered_; }

  void OnPointerDown(const PointerEventData& data) override;
  void OnPointerUp(const PointerEventData& data) override;
  void OnPointerEnter(const PointerEventData& data) override;
  void OnPointerExit(const PointerEventData& data) override;

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

 private:
  Color TargetTint() const;

  bool interactable_ = true;
  Ref<Graphic> targetGraphic_;
  ColorBlock colors_;
  bool pressed_ = false;
  bool hovered_ = false;
};

}  // namespace engine
