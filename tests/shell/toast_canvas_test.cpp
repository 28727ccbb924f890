// The toast overlay: show times, replacement, closing, and the single overlay.

#include "api/toast_sink.h"
#include "engine/tween/tween.h"
#include "shell/toast_canvas.h"
#include "tests/support/ui_fixture.h"

namespace {

using engine::Vector2;

// The toast handler is global and can outlive an overlay, so the destructor clears it. Tweens are
// installed before any overlay exists because the toast is animated with them.
class ToastCanvasTest : public test::UiTest {
 protected:
  ToastCanvasTest() {
    engine::Tweens::Install(engine());
    canvas = &MakeCanvas("ToastCanvas");
  }
  ~ToastCanvasTest() override { api::SetToastHandler(nullptr); }

  // An overlay whose label sits 100 px above the bottom of the screen.
  shell::ToastCanvas& MakeOverlay() {
    engine::GameObject& root = canvas->gameObject();
    // The label sits at (0, 0) inside this holder, so its anchored position is 0 while its world
    // height is 100. The two must differ for the test of the rise to tell them apart.
    auto& holder = MakeRect(root.transform(), "Holder", {640, 100}, {600, 80});
    auto& labelRect = MakeRect(holder.transform(), "ToastText", {0, 0}, {600, 80});
    auto& label = labelRect.gameObject().AddComponent<engine::Text>();
    auto& group = labelRect.gameObject().AddComponent<engine::CanvasGroup>();
    // The overlay sits on the canvas object itself, and its fields are filled before the first
    // frame runs.
    auto& overlay = root.AddComponent<shell::ToastCanvas>();
    overlay.toastText = &label;
    overlay.toastTextTransform = &labelRect;
    overlay.toastTextAlpha = &group;
    overlay.errorColor = engine::Color::FromHex(0xff0000);
    overlay.noramalColor = engine::Color::FromHex(0x00ff00);
    return overlay;
  }
  static engine::GameObject& Label(shell::ToastCanvas& overlay) { return overlay.toastText->gameObject(); }

  engine::Canvas* canvas = nullptr;
};

TEST_F(ToastCanvasTest, ShortTimesUseTheDefaultAndTheToastEndsRisenShrunkAndFaded) {
  struct Case {
    float asked;
    float shown;
  };
  // Requests of 0.5 and 0 seconds fall back to 2 seconds, while exactly 1 second is kept, which
  // pins the boundary.
  for (Case c : {Case{0.5f, 2.0f}, Case{0.0f, 2.0f}, Case{1.0f, 1.0f}, Case{3.0f, 3.0f}}) {
    SCOPED_TRACE(c.asked);
    shell::ToastCanvas& overlay = MakeOverlay();
    Step();
    EXPECT_FALSE(Label(overlay).activeSelf()) << "hidden before the first toast";

    overlay.ShowToast("hello", c.asked, true);
    EXPECT_FLOAT_EQ(overlay.showTimer(), c.shown);
    EXPECT_TRUE(overlay.checkShow());
    EXPECT_TRUE(Label(overlay).activeSelf());
    EXPECT_EQ(overlay.toastText->color(), overlay.errorColor);
    // The label is checked 0.1 s before and 0.1 s after its end. A toast of 2 seconds must still
    // show at 1.9 and be gone at 2.1.
    RunFor(c.shown - 0.1);
    EXPECT_TRUE(Label(overlay).activeSelf());
    RunFor(0.2);
    EXPECT_FALSE(Label(overlay).activeSelf());
    EXPECT_FALSE(overlay.checkShow());
    EXPECT_NEAR(overlay.toastTextAlpha->alpha(), 0.0f, 0.02f);
    EXPECT_NEAR(overlay.toastTextTransform->transform().localScale().x, 0.8f, 0.01f);
    // The rise ends at the label's world height (100 px) plus 100.
    EXPECT_NEAR(overlay.toastTextTransform->anchoredPosition().y, 200.0f, 1.0f);
    // Only the component is destroyed, and the next round adds a new one to the same canvas. The
    // frame lets the removal take effect first, as the new overlay would otherwise count as a
    // second copy.
    engine::Destroy(overlay);
    Step();
  }
}

TEST_F(ToastCanvasTest, ANewToastReplacesTheOneOnScreenFromTheStart) {
  shell::ToastCanvas& overlay = MakeOverlay();
  Step();
  overlay.ShowToast("first", 2.0f, true);
  RunFor(1.5);
  // The first toast must be visibly faded by now, or the reset to full alpha below would prove
  // nothing.
  ASSERT_LT(overlay.toastTextAlpha->alpha(), 0.5f);

  overlay.ShowToast("second", 2.0f, false);
  EXPECT_EQ(overlay.toastText->text(), "second");
  EXPECT_EQ(overlay.toastText->color(), overlay.noramalColor);
  // No frame has run since the call, so position, scale and alpha must be reset by ShowToast
  // itself and not by a later tween step.
  EXPECT_EQ(overlay.toastTextTransform->anchoredPosition(), Vector2(0.0f));
  EXPECT_EQ(overlay.toastTextTransform->transform().localScale(), engine::Vector3(1.0f));
  EXPECT_FLOAT_EQ(overlay.toastTextAlpha->alpha(), 1.0f);
  // Past the end of the first toast: its completion must not hide the second.
  RunFor(1.0);
  // The first toast would have ended 0.5 s after the second began, and this is 1.0 s after.
  EXPECT_TRUE(Label(overlay).activeSelf());
  EXPECT_GT(overlay.toastTextAlpha->alpha(), 0.4f);
  // This brings the second toast to 2.1 s, just past its own 2 seconds counted from its own start.
  RunFor(1.1);
  EXPECT_FALSE(Label(overlay).activeSelf());
}

TEST_F(ToastCanvasTest, CloseHidesAtOnceAndTheNextToastShowsAgain) {
  shell::ToastCanvas& overlay = MakeOverlay();
  Step();
  overlay.ShowToast("bye", 2.0f, true);
  // Ten frames are about 0.17 s, so the toast is closed while its animation is still running.
  Step(10);
  overlay.CloseToast();
  EXPECT_FALSE(Label(overlay).activeSelf());
  EXPECT_FALSE(overlay.checkShow());
  // Time passes between closing and the next toast so that anything left of the first animation
  // would have a chance to disturb the second.
  RunFor(0.5);
  overlay.ShowToast("again", 2.0f, true);
  Step();
  EXPECT_TRUE(Label(overlay).activeSelf());
}

TEST_F(ToastCanvasTest, TheFirstOverlayServesTheBackendClientAndASecondCopyGoesAway) {
  shell::ToastCanvas& first = MakeOverlay();
  Step();
  engine::Canvas& other = MakeCanvas("SecondToastCanvas");
  // A handle is kept because the whole object is expected to be destroyed, after which it reads as
  // empty.
  engine::ObjectRef secondObject = &other.gameObject();
  other.gameObject().AddComponent<shell::ToastCanvas>();
  Step();
  EXPECT_FALSE(secondObject) << "a second copy destroys its whole object";
  EXPECT_EQ(shell::ToastCanvas::Instance.get(), &first);

  // The call goes through the backend client's global handler, not through the overlay, so it
  // shows that the first overlay is still the one connected after the second copy has gone.
  api::ShowToast("خطای اتصال", 2.0f, true);
  EXPECT_EQ(first.toastText->text(), "خطای اتصال");
  EXPECT_TRUE(Label(first).activeSelf());

  engine::Destroy(first.gameObject());
  Step();
  EXPECT_FALSE(shell::ToastCanvas::Instance);
  // The log is emptied so that the warning found below must come from this last call.
  log().Clear();
  api::ShowToast("no overlay", 2.0f, true);  // falls back to the log, never to a dead overlay
  EXPECT_TRUE(log().Contains(engine::LogLevel::Warning, "no overlay"));
}

}  // namespace
