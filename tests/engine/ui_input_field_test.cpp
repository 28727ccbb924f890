// Editing text in an input field.

#include <string>
#include <vector>

#include "engine/ui/input_field.h"
#include "engine/ui/ui_system.h"
#include "tests/support/ui_fixture.h"

namespace {

using engine::EditKey;
namespace Keys = engine::UI::testing;

// Types into a field through Keys, runs a frame, then compares the field's text, its focus and the
// events it raised. The scene holds a field limited to 8 characters with a label and a hint, plus
// a second image to press when the focus should go elsewhere. Both events append to lists that are
// compared whole, so a missing, repeated or misplaced event fails the test.
class InputFieldTest : public test::UiTest {
 protected:
  InputFieldTest() {
    engine::Canvas& canvas = MakeCanvas();
    auto& box = MakeImage(canvas.transform(), "NameField", {640, 360}, {400, 60});
    auto& label = MakeRect(box.transform(), "Text", {0, 0}, {380, 50}).gameObject().AddComponent<engine::Text>();
    auto& hint = MakeRect(box.transform(), "Hint", {0, 0}, {380, 50}).gameObject().AddComponent<engine::Text>();
    hint.SetText("نام شما");
    field_ = &box.gameObject().AddComponent<engine::InputField>();
    field_->SetTextComponent(&label);
    field_->SetPlaceholder(&hint);
    field_->SetCharacterLimit(8);
    field_->onValueChanged.Add([this](const std::string& t) { changes_.push_back(t); });
    field_->onEndEdit.Add([this](const std::string& t) { ended_.push_back(t); });
    MakeImage(canvas.transform(), "Elsewhere", {640, 100}, {200, 60});
  }
  // These lists go before the engine does, and a field still being edited then
  // ends its edit as it goes away.
  ~InputFieldTest() override {
    field_->onValueChanged.Clear();
    field_->onEndEdit.Clear();
  }
  engine::InputField* field_;
  std::vector<std::string> changes_, ended_;
};

TEST_F(InputFieldTest, TypingNeedsFocusAndRespectsTheLimit) {
  Keys::TypeText("abc");
  Step();
  EXPECT_EQ(field_->text(), "");  // not focused yet
  Click({640, 360});
  EXPECT_TRUE(field_->isFocused());
  Keys::TypeText("مار");
  Keys::TypeText("\n\t");  // control characters are dropped
  // Three characters are already in, so only the first five of these eight fit. The piece is cut
  // to length, not refused as a whole.
  Keys::TypeText(" Snake!!");
  Step();
  EXPECT_EQ(field_->text(), "مار Snak");  // 8 characters, not 8 bytes
  EXPECT_EQ(field_->textComponent()->text(), "مار Snak");
  EXPECT_FALSE(field_->placeholder()->gameObject().activeSelf());
  Keys::PressEditKey(EditKey::Backspace);
  Step();
  EXPECT_EQ(field_->text(), "مار Sna");
  // Each piece of text that changes the field raises its own event, even when several arrive
  // before one Step. The piece with only control characters changes nothing and leaves no entry.
  EXPECT_EQ(changes_, (std::vector<std::string>{"مار", "مار Snak", "مار Sna"}));
  EXPECT_TRUE(ended_.empty());
}

TEST_F(InputFieldTest, ReturnOrAPressElsewhereEndsTheEdit) {
  Click({640, 360});
  Keys::TypeText("سلام");
  Keys::PressEditKey(EditKey::Return);
  Step();
  EXPECT_FALSE(field_->isFocused());
  EXPECT_EQ(ended_, std::vector<std::string>{"سلام"});
  Click({640, 360});
  // Six presses on four letters: the last two meet an empty field and must do no harm.
  for (int i = 0; i < 6; ++i) Keys::PressEditKey(EditKey::Backspace);  // more than there is
  Step();
  EXPECT_EQ(field_->text(), "");
  EXPECT_TRUE(field_->placeholder()->gameObject().activeSelf());
  Click({640, 100});
  EXPECT_FALSE(field_->isFocused());
  // An edit that ends with an empty text is reported like any other, once per edit.
  EXPECT_EQ(ended_, (std::vector<std::string>{"سلام", ""}));
}

TEST_F(InputFieldTest, SettingTheValueWithoutNotifyRaisesNothing) {
  field_->SetTextWithoutNotify("بازیکن شماره یک");
  // The limit also holds for text set from code: six letters, the space and one more letter make
  // 8.
  EXPECT_EQ(field_->text(), "بازیکن ش");
  EXPECT_TRUE(changes_.empty());
  field_->SetText("Ali");
  // SetText raises the event at once, without a frame in between.
  EXPECT_EQ(changes_, std::vector<std::string>{"Ali"});
  field_->SetInteractable(false);  // a disabled field takes no focus
  Click({640, 360});
  EXPECT_FALSE(field_->isFocused());
}

TEST_F(InputFieldTest, HidingTheFieldEndsTheEditQuietly) {
  Click({640, 360});
  ASSERT_TRUE(field_->isFocused());
  field_->gameObject().SetActive(false);
  // Hiding drops the focus and the selection immediately, before any Step. Unlike Return or a
  // press elsewhere, it raises no onEndEdit.
  EXPECT_FALSE(field_->isFocused());
  EXPECT_EQ(engine::UI::selectedObject(), nullptr);
  EXPECT_TRUE(ended_.empty());
  Keys::TypeText("x");
  Step();
  EXPECT_EQ(field_->text(), "");
}

}  // namespace
