/*
 * Keeps an edited string in step with its label, placeholder and blinking caret. Text changes pass
 * through Assign, which cuts to the limit and refreshes the display, and its callers decide
 * whether to raise onValueChanged. Focus follows the UI's selection: activating the field only
 * selects its object, and OnSelect and OnDeselect then switch focused_ and the platform's text
 * input. LateUpdate moves the caret while the field has the focus.
 */
#include "engine/ui/input_field.h"

#include <SDL2/SDL.h>

#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/objects.h"
#include "engine/core/time.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text/utf8.h"
#include "engine/ui/ui_system.h"

namespace engine {
namespace {

// Does nothing while SDL's video subsystem isn't running, since text input belongs to it.
void PlatformTextInput(bool on) {
  if (!SDL_WasInit(SDL_INIT_VIDEO)) return;
  if (on) SDL_StartTextInput();
  else SDL_StopTextInput();
}

}  // namespace

void InputField::SetTextComponent(Text* label) {
  label_ = label;
  ShowText();
}

void InputField::SetCharacterLimit(int limit) {
  characterLimit_ = std::max(0, limit);
  // Assigning the present text again is what cuts it to the new limit.
  if (characterLimit_ > 0 && Assign(text_)) onValueChanged.Raise(text_);
}

// Cuts by code points, as a cut by bytes could split a UTF-8 sequence. With a limit of 5, "abcdef"
// over a stored "abcde" is cut back to the same text and returns false, so no event follows.
bool InputField::Assign(std::string text) {
  if (characterLimit_ > 0) {
    std::u32string cps = Utf8::Decode(text);
    if (cps.size() > static_cast<size_t>(characterLimit_)) {
      cps.resize(static_cast<size_t>(characterLimit_));
      text = Utf8::Encode(cps);
    }
  }
  bool changed = text != text_;
  text_ = std::move(text);
  ShowText();
  return changed;
}

void InputField::SetText(std::string text) {
  if (Assign(std::move(text))) onValueChanged.Raise(text_);
}

void InputField::SetTextWithoutNotify(std::string text) { Assign(std::move(text)); }

void InputField::ShowText() {
  if (Text* label = label_.get()) label->SetText(text_);
  if (Graphic* placeholder = placeholder_.get()) placeholder->gameObject().SetActive(text_.empty());
}

void InputField::ActivateInputField() { UI::SetSelectedObject(&gameObject()); }

void InputField::DeactivateInputField() {
  // The second branch ends an edit whose object is no longer the selected one.
  if (UI::selectedObject() == &gameObject()) UI::SetSelectedObject(nullptr);
  else if (focused_) OnDeselect();
}

// Focus comes through OnSelect, but implementing the handler still makes this object the one that
// receives the click, ahead of its parents.
void InputField::OnPointerClick(const PointerEventData&) {}

void InputField::OnSelect() {
  if (!IsInteractable() || focused_) return;
  focused_ = true;
  focusTime_ = Time::unscaledTime();
  PlatformTextInput(true);
}

void InputField::OnDeselect() {
  if (!focused_) return;
  // The focus is cleared before the event, so a handler that deactivates the field again doesn't
  // raise it twice.
  EndFocus();
  onEndEdit.Raise(text_);
}

void InputField::EndFocus() {
  focused_ = false;
  PlatformTextInput(false);
  if (GameObject* caret = caret_.get()) caret->SetActive(false);
}

void InputField::OnTextInput(const std::string& utf8) {
  if (!focused_) return;
  std::u32string typed = Utf8::Decode(utf8);
  // Drops control characters, including tabs and line breaks, and DEL.
  std::erase_if(typed, [](char32_t c) { return c < 0x20 || c == 0x7F; });
  if (typed.empty()) return;
  focusTime_ = Time::unscaledTime();  // the caret shows while typing
  SetText(text_ + Utf8::Encode(typed));
}

void InputField::OnEditKey(EditKey key) {
  if (!focused_) return;
  focusTime_ = Time::unscaledTime();
  if (key == EditKey::Backspace) {
    if (!text_.empty()) SetText(Utf8::DropLast(text_));
  } else {
    DeactivateInputField();
  }
}

void InputField::OnDisable() {
  Selectable::OnDisable();
  // Hidden or torn down with its scene: the edit ends without the event, which
  // would otherwise reach handlers whose objects are going away.
  if (!focused_) return;
  // Must come before the selection is cleared: OnDeselect then finds focused_ false and returns
  // without raising onEndEdit.
  EndFocus();
  if (UI::selectedObject() == &gameObject()) UI::SetSelectedObject(nullptr);
}

// Builds the caret on first use as a child of the label, and returns null without a label.
Image* InputField::Caret() {
  Text* label = label_.get();
  if (!label) return nullptr;
  if (GameObject* existing = caret_.get()) return existing->GetComponent<Image>();
  GameObject& caret = CreateGameObject("Caret", &label->transform());
  auto& rect = caret.AddComponent<RectTransform>();
  // Anchored to the label's bottom-left corner with a bottom-centre pivot, so the anchored
  // position is the caret's foot measured from that corner.
  rect.SetAnchors(Vector2(0.0f), Vector2(0.0f));
  rect.SetPivot(Vector2(0.5f, 0.0f));
  auto& image = caret.AddComponent<Image>();
  image.SetRaycastTarget(false);
  caret_ = &caret;
  return &image;
}

void InputField::LateUpdate() {
  if (!focused_) return;
  Image* caret = Caret();
  Text* label = label_.get();
  if (!caret || !label) return;
  // Visible for the first half of each 1.1 s, counted from the last keystroke.
  bool on = std::fmod(Time::unscaledTime() - focusTime_, 1.1) < 0.55;
  caret->gameObject().SetActive(on);
  caret->SetColor(caretColor);
  auto* rect = caret->gameObject().GetComponent<RectTransform>();
  auto* labelRect = label->gameObject().GetComponent<RectTransform>();
  if (!rect || !labelRect) return;
  rect->SetSizeDelta({caretWidth, label->caretHeight()});
  // Makes the position relative to that corner: a caret end at (30, -10) in a rectangle starting
  // at (-100, -20) gives (130, 10).
  rect->SetAnchoredPosition(label->endCaretPosition() - labelRect->rect().min());
}

}  // namespace engine
