// Pointer routing: who gets a press, a drag and a click.

#include <string>
#include <vector>

#include "engine/input/input.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/pointer_events.h"
#include "engine/ui/ui_system.h"
#include "tests/support/ui_fixture.h"

namespace {

using engine::Vector2;
namespace Pointer = engine::Input::testing;

// Records every pointer event it gets, with the button id.
class Probe : public engine::Component,
              public engine::IPointerDownHandler,
              public engine::IDragHandler,
              public engine::IPointerUpHandler {
 public:
  std::vector<std::string> events;
  void OnPointerDown(const engine::PointerEventData& e) override { Record("down", e); }
  void OnDrag(const engine::PointerEventData& e) override { Record("drag", e); }
  void OnPointerUp(const engine::PointerEventData& e) override { Record("up", e); }

 private:
  void Record(const char* what, const engine::PointerEventData& e) {
    events.push_back(std::string(what) + ":" + std::to_string(e.button));
  }
};

class UiPointerTest : public test::UiTest {
 protected:
  UiPointerTest() : canvas_(MakeCanvas()) {}
  engine::Transform& root() { return canvas_.transform(); }
  engine::Canvas& canvas_;
};

TEST_F(UiPointerTest, TheTopmostElementGetsThePointer) {
  int below = 0, above = 0;
  MakeButton(root(), "Below", {400, 300}, {200, 100}, &below);
  MakeButton(root(), "Above", {450, 300}, {200, 100}, &above);  // later sibling: drawn on top
  Click({460, 300});
  EXPECT_EQ(above, 1);
  EXPECT_EQ(below, 0);
  Click({320, 300});  // only the lower one is there
  EXPECT_EQ(below, 1);
  EXPECT_EQ(above, 1);
  // A child is above its parent.
  auto& parent = MakeButton(root(), "Parent", {900, 300}, {300, 300}, &below);
  int child = 0;
  MakeButton(parent.transform(), "Child", {0, 0}, {100, 100}, &child);
  Click({900, 300});
  EXPECT_EQ(child, 1);
  EXPECT_EQ(below, 1);
}

TEST_F(UiPointerTest, HiddenElementsAndDisabledButtonsGetNothing) {
  int below = 0, hidden = 0, disabled = 0, grouped = 0;
  MakeButton(root(), "Below", {300, 300}, {400, 400}, &below);
  MakeButton(root(), "Hidden", {200, 300}, {100, 100}, &hidden).gameObject().SetActive(false);
  MakeButton(root(), "Disabled", {400, 300}, {100, 100}, &disabled).SetInteractable(false);
  auto& group = MakeRect(root(), "Group", {300, 450}, {100, 100});
  group.gameObject().AddComponent<engine::CanvasGroup>().SetInteractable(false);
  MakeButton(group.transform(), "InGroup", {0, 0}, {100, 100}, &grouped);

  Click({200, 300});  // the hidden one neither draws nor stops the pointer
  EXPECT_EQ(hidden, 0);
  EXPECT_EQ(below, 1);
  Click({400, 300});  // the disabled one stops the pointer but does nothing
  Click({300, 450});
  EXPECT_EQ(disabled, 0);
  EXPECT_EQ(grouped, 0);
  EXPECT_EQ(below, 1);
}

TEST_F(UiPointerTest, AButtonThatWouldDoNothingLooksDisabled) {
  int clicks = 0;
  engine::Button& button = MakeButton(root(), "Spin", {300, 300}, {100, 100}, &clicks);
  auto red = [this] { return (PixelAt(DrawOffscreen(), 300, 300) >> 16) & 0xff; };
  Step(60);
  const uint32_t normal = red();
  EXPECT_GT(normal, 240u);  // a white plate on black
  struct Case {
    const char* name;
    void (*turnOff)(engine::Button&);
    void (*turnOn)(engine::Button&);
    bool hiddenMeanwhile;
  };
  for (const Case& c : {Case{"switched off", [](engine::Button& b) { b.SetEnabled(false); },
                             [](engine::Button& b) { b.SetEnabled(true); }, false},
                        Case{"switched off while hidden", [](engine::Button& b) { b.SetEnabled(false); },
                             [](engine::Button& b) { b.SetEnabled(true); }, true},
                        Case{"not interactable", [](engine::Button& b) { b.SetInteractable(false); },
                             [](engine::Button& b) { b.SetInteractable(true); }, false}}) {
    SCOPED_TRACE(c.name);
    if (c.hiddenMeanwhile) button.gameObject().SetActive(false);
    c.turnOff(button);
    button.gameObject().SetActive(true);
    Step(60);
    EXPECT_LT(red(), normal / 2);
    Click({300, 300});
    EXPECT_EQ(clicks, 0);
    Pointer::MovePointer({900, 600});  // away, so that the button is not hovered
    c.turnOn(button);
    Step(60);
    EXPECT_EQ(red(), normal);
  }
}

TEST_F(UiPointerTest, AFullScreenPanelSwallowsEveryPointerEventBeneathIt) {
  int clicks = 0;
  auto& probe = MakeImage(root(), "Joystick", {640, 360}, {1280, 720}).gameObject().AddComponent<Probe>();
  MakeButton(root(), "Button", {640, 360}, {200, 100}, &clicks);
  MakeImage(root(), "Panel", {640, 360}, {1280, 720}, engine::Color::Black().WithAlpha(0.5f));
  Click({640, 360});
  EXPECT_EQ(clicks, 0);
  EXPECT_TRUE(probe.events.empty());

  // A group that lets the pointer through makes the panel transparent to it.
  engine::FindObject("Panel")->AddComponent<engine::CanvasGroup>().SetBlocksRaycasts(false);
  Click({640, 360});
  EXPECT_EQ(clicks, 1);
}

TEST_F(UiPointerTest, APressThatLeavesTheButtonBeforeReleaseDoesNotClick) {
  int clicks = 0, other = 0;
  MakeButton(root(), "Button", {300, 300}, {200, 100}, &clicks);
  MakeButton(root(), "Other", {800, 300}, {200, 100}, &other);
  Pointer::PressPointer({300, 300});
  Step();
  Pointer::MovePointer({800, 300});
  Step();
  Pointer::ReleasePointer({800, 300});
  Step();
  EXPECT_EQ(clicks, 0);
  EXPECT_EQ(other, 0);  // the release alone is no click either
  // Leaving and coming back before the release still clicks.
  Pointer::PressPointer({300, 300});
  Step();
  Pointer::MovePointer({800, 300});
  Step();
  Pointer::ReleasePointer({310, 300});
  Step();
  EXPECT_EQ(clicks, 1);
}

TEST_F(UiPointerTest, AtMostOneClickPerPress) {
  int clicks = 0;
  MakeButton(root(), "Button", {300, 300}, {200, 100}, &clicks);
  Pointer::PressPointer({300, 300});
  Step();
  Pointer::ReleasePointer({300, 300});
  Pointer::ReleasePointer({300, 300});  // two releases queued in one frame
  Step(3);
  EXPECT_EQ(clicks, 1);
  Pointer::PressPointer({300, 300});  // a tap inside one frame is a click too
  Pointer::ReleasePointer({300, 300});
  Step();
  EXPECT_EQ(clicks, 2);
  Click({300, 300}, 1);  // only the primary button clicks
  EXPECT_EQ(clicks, 2);
}

TEST_F(UiPointerTest, DownDragAndUpCarryTheButtonAndFollowThePress) {
  auto& probe = MakeImage(root(), "Stick", {300, 300}, {300, 300}).gameObject().AddComponent<Probe>();
  Pointer::PressPointer({300, 300}, 1);
  Step();
  Pointer::MovePointer({303, 300});  // below the drag threshold: the pressed handler still hears it
  Step();
  Pointer::MovePointer({900, 600});  // far outside: the press keeps its target
  Step();
  Step();  // no movement, no drag event
  Pointer::ReleasePointer({900, 600}, 1);
  Step();
  EXPECT_EQ(probe.events, (std::vector<std::string>{"down:1", "drag:1", "drag:1", "up:1"}));
  EXPECT_EQ(engine::UI::hoveredObject(), nullptr);
}

TEST_F(UiPointerTest, NothingIsHoveredBeforeAPointerComesOrAfterItLeavesTheWindow) {
  int clicks = 0;
  auto& corner = MakeButton(root(), "Corner", {50, 50}, {200, 200}, &clicks);
  Step();
  EXPECT_EQ(engine::UI::hoveredObject(), nullptr);  // the pointer's place before any pointer came
  Pointer::MovePointer({0, 0});
  Step();
  EXPECT_EQ(engine::UI::hoveredObject(), &corner.gameObject());
  SDL_Event leave{};
  leave.type = SDL_WINDOWEVENT;
  leave.window.event = SDL_WINDOWEVENT_LEAVE;
  engine::Input::HandleEvent(leave);
  Step();
  EXPECT_EQ(engine::UI::hoveredObject(), nullptr);
  Pointer::MovePointer({10, 10});
  Step();
  EXPECT_EQ(engine::UI::hoveredObject(), &corner.gameObject());
}

}  // namespace
