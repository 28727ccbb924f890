#pragma once
// Settings shared by a whole subtree of the UI: its alpha multiplies every graphic
// below it (nested groups multiply), `interactable` false disables the buttons and
// fields below it, and `blocksRaycasts` false lets the pointer pass through the
// subtree to whatever lies beneath.

#include "engine/core/component.h"

namespace engine {

class CanvasGroup final : public Component {
 public:
  float alpha() const { return alpha_; }
  void SetAlpha(float alpha);
  bool interactable() const { return interactable_; }
  void SetInteractable(bool interactable) { interactable_ = interactable; }
  bool blocksRaycasts() const { return blocksRaycasts_; }
  void SetBlocksRaycasts(bool blocks) { blocksRaycasts_ = blocks; }

 private:
  float alpha_ = 1.0f;
  bool interactable_ = true;
  bool blocksRaycasts_ = true;
};

}  // namespace engine
