#pragma once
// A text input field: a press on it gives it the focus (and starts the platform's
// text input), typed UTF-8 text is appended up to the character limit, Backspace
// removes the last character, and Return or a press elsewhere ends the edit. The
// text shows in its label (right to left when it is Persian) with a blinking caret
// at its end; the placeholder shows while the text is empty. Hiding the field ends
// the edit without raising onEndEdit.

#include <string>

#include "engine/core/event.h"
#include "engine/core/handle.h"
#include "engine/render/color.h"
#include "engine/ui/image.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text/text.h"

namespace engine {

class InputField : public Selectable,
                   public IPointerClickHandler,
                   public ISelectHandler,
                   public IDeselectHandler,
                   public ITextInputHandler {
 public:
  Text* textComponent() const { return label_.get(); }
  void SetTextComponent(Text* label);
  Graphic* placeholder() const { return placeholder_.get(); }
  void SetPlaceholder(Graphic* placeholder) { placeholder_ = placeholder; }

  const std::string& text() const { return text_; }
  // Cut to the character limit; raises onValueChanged when the text changes.
  void SetText(std::string text);
  void SetTextWithoutNotify(std::string text);
  // In characters (code points); 0: no limit.
  int characterLimit() const { return characterLimit_; }
  void SetCharacterLimit(int limit);

  bool isFocused() const { return focused_; }
  void ActivateInputField();
  void DeactivateInputField();

  Color caretColor = Color::White();
  float caretWidth = 3.0f;  // canvas units

  Event<const std::string&> onValueChanged;
  // When the edit ends (Return or focus lost), with the text.
  Event<const std::string&> onEndEdit;

  void OnPointerClick(const PointerEventData& data) override;
  void OnSelect() override;
  void OnDeselect() override;
  void OnTextInput(const std::string& utf8) override;
  void OnEditKey(EditKey key) override;

 protected:
  void OnDisable() override;
  void LateUpdate() override;

 private:
  bool Assign(std::string text);
  void EndFocus();
  void ShowText();
  Image* Caret();

  Ref<Text> label_;
  Ref<Graphic> placeholder_;
  ObjectRef caret_;
  std::string text_;
  int characterLimit_ = 0;
  bool focused_ = false;
  double focusTime_ = 0.0;
};

}  // namespace engine
