// The floating joystick and the steering helper it moves.

#include "arena/joystick.h"
#include "arena/joystick_position_controller.h"
#include "engine/core/game_object.h"
#include "engine/input/input.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_system.h"
#include "tests/arena/arena_fixture.h"

namespace {

using engine::Vector2;
using engine::Vector3;
namespace touch = engine::Input::testing;

// Feeds simulated pointer events to the on-screen stick and checks the ring, the knob, the input
// vector and the helper object that the snake steers by. MakeJoystick builds the UI tree by hand.
// A test then presses, moves or releases the pointer and steps a frame, so that the components can
// react before anything is checked. The tests also depend on static match state in GameController:
// the control type decides whether the stick shows, and the finished flag freezes the helper. Both
// are set after LoadArena.
class JoystickTest : public test::ArenaTest {
 protected:
  JoystickTest() { engine::UI::Install(engine(), nullptr); }

  // A screen-wide touch area with a 200-pixel ring and its knob.
  arena::IngameJoystick& MakeJoystick() {
    engine::GameObject& canvas = engine::CreateGameObject("Canvas");
    canvas.AddComponent<engine::RectTransform>();
    canvas.AddComponent<engine::Canvas>();
    engine::GameObject& area = engine::CreateGameObject("Joystick", &canvas.transform());
    auto& areaRect = area.AddComponent<engine::RectTransform>();
    // Anchors in opposite corners with a zero size delta stretch the area over its whole parent.
    areaRect.SetAnchors({0, 0}, {1, 1});
    areaRect.SetSizeDelta({0, 0});
    area.AddComponent<engine::Image>().SetColor(engine::Color::Clear());
    engine::GameObject& ring = engine::CreateGameObject("Ring", &area.transform());
    auto& ringRect = ring.AddComponent<engine::RectTransform>();
    // Both anchors lie in one point, so the size delta is the ring's real size. Its radius is
    // therefore 100 pixels, the length by which the expected inputs below are divided.
    ringRect.SetAnchors({0, 0}, {0, 0});
    ringRect.SetSizeDelta({200, 200});
    engine::GameObject& knob = engine::CreateGameObject("Knob", &ring.transform());
    knob.AddComponent<engine::RectTransform>().SetSizeDelta({80, 80});
    auto& joystick = area.AddComponent<arena::IngameJoystick>();
    joystick.background = &ringRect;
    joystick.handle = knob.GetComponent<engine::RectTransform>();
    return joystick;
  }
};

TEST_F(JoystickTest, TheRingAppearsUnderTheFingerAndTheInputFollowsIt) {
  LoadArena();
  // Loading leaves the control type at 1, the mouse. Touch must be chosen after that and before
  // the joystick's first frame, or it switches itself off.
  arena::GameController::controlType = 0;
  arena::IngameJoystick& joystick = MakeJoystick();
  Step();
  EXPECT_FALSE(joystick.background->gameObject().activeSelf());
  touch::PressPointer({300, 200});
  Step();
  ASSERT_TRUE(joystick.background->gameObject().activeSelf());
  EXPECT_NEAR(joystick.background->transform().position().x, 300, 0.5f);
  // The ring is centred on the finger, so a press without a move gives no direction yet.
  EXPECT_EQ(joystick.input(), Vector2(0));
  // 50 pixels right of the press, divided by the radius of 100, gives 0.5, and the knob moves the
  // same 50 pixels.
  touch::MovePointer({350, 200});
  Step();
  EXPECT_NEAR(joystick.Horizontal(), 0.5f, 1e-4f);
  EXPECT_NEAR(joystick.handle->anchoredPosition().x, 50, 1e-3f);
  // Twice the ring's radius: length 1 in the same direction, the knob at the edge.
  touch::MovePointer({300, 400});
  Step();
  EXPECT_NEAR(joystick.Vertical(), 1.0f, 1e-4f);
  EXPECT_NEAR(joystick.Horizontal(), 0.0f, 1e-4f);
  EXPECT_NEAR(joystick.handle->anchoredPosition().y, 100, 1e-3f);
  // Released: the ring goes at once, the input 0.1 s later.
  touch::ReleasePointer({300, 400});
  Step();
  EXPECT_FALSE(joystick.background->gameObject().activeSelf());
  EXPECT_NEAR(joystick.Vertical(), 1.0f, 1e-4f);
  RunFor(0.1);
  EXPECT_EQ(joystick.input(), Vector2(0));
  EXPECT_EQ(joystick.handle->anchoredPosition(), Vector2(0));
}

// The release starts a reset due 0.1 s later, and a new press does not cancel it. The reset zeroes
// the input under the second finger, but the press point stays valid: the next move, 50 pixels
// above (600, 300), gives 0.5 again.
TEST_F(JoystickTest, ANewTouchSoonAfterAReleaseIsResetByThePendingReset) {
  LoadArena();
  arena::GameController::controlType = 0;
  arena::IngameJoystick& joystick = MakeJoystick();
  Step();
  touch::PressPointer({300, 200});
  Step();
  touch::MovePointer({400, 200});
  Step();
  touch::ReleasePointer({400, 200});
  Step();
  touch::PressPointer({600, 300});
  Step();
  touch::MovePointer({650, 300});
  Step();
  EXPECT_NEAR(joystick.Horizontal(), 0.5f, 1e-4f);
  RunFor(0.1);
  EXPECT_EQ(joystick.input(), Vector2(0));  // the old release's reset
  touch::MovePointer({600, 350});
  Step();
  EXPECT_NEAR(joystick.Vertical(), 0.5f, 1e-4f);
}

TEST_F(JoystickTest, InMouseModeTheJoystickNeverShows) {
  LoadArena();
  arena::IngameJoystick& joystick = MakeJoystick();
  Step();
  EXPECT_FALSE(joystick.gameObject().activeSelf());
}

TEST_F(JoystickTest, WithoutACanvasTheJoystickSaysSo) {
  LoadArena();
  engine::GameObject& area = engine::CreateGameObject("Joystick");
  area.AddComponent<engine::RectTransform>();
  area.AddComponent<arena::IngameJoystick>();
  Step();
  EXPECT_TRUE(log().Contains(engine::LogLevel::Error, "Virtual Joystick needs a canvas"));
}

TEST_F(JoystickTest, TheHelperLeadsThePlayerByThreeTimesTheSteeringVector) {
  LoadArena();
  arena::GameController::controlType = 0;
  arena::IngameJoystick& joystick = MakeJoystick();
  // The tagged object already comes with the arena; only its steering component is added here.
  engine::GameObject& helper = *engine::FindWithTag("JoystickPositionController");
  auto& steering = helper.AddComponent<arena::JoystickPositionController>();
  steering.ingameJoystick = &joystick;
  Vector2 start = steering.joystickHelperPosInScene();
  // Only the range of the starting direction is checked, not its value.
  EXPECT_LE(std::abs(start.x), 0.5f);
  EXPECT_LE(std::abs(start.y), 0.5f);
  Step(2);
  touch::PressPointer({300, 200});
  Step();
  EXPECT_EQ(steering.joystickHelperPosInScene(), start);  // the centre: the last direction stands
  touch::MovePointer({300, 300});
  Step();
  EXPECT_NEAR(steering.joystickHelperPosInScene().y, 1.0f, 1e-4f);
  // 100 pixels up is a full deflection, (0, 1), so the helper stands three units above the player.
  Vector3 expected = player()->transform().position() + Vector3(0, 3, 0);
  EXPECT_NEAR(helper.transform().position().x, expected.x, 1e-4f);
  EXPECT_NEAR(helper.transform().position().y, expected.y, 1e-4f);
  // The snake turns towards the helper.
  float before = player()->transform().eulerAngles().z;
  // Turning takes time, so the snake gets 30 frames, and only a change of angle is expected, no
  // exact value.
  Step(30);
  EXPECT_NE(player()->transform().eulerAngles().z, before);
  // Frozen once the match has finished.
  arena::GameController::isGameFinished = true;
  Vector3 frozen = helper.transform().position();
  touch::MovePointer({400, 200});
  Step(3);
  EXPECT_EQ(helper.transform().position(), frozen);
}

}  // namespace
