// Keys and pointer sampled per frame.

#include "engine/input/input.h"
#include "tests/support/engine_fixture.h"

namespace {

using engine::KeyCode;
namespace Input = engine::Input;

// Queues key and pointer events, steps the engine and reads the state that frame produced. Events
// arrive either through the testing helpers or as SDL events, and both take effect at the next
// step. The constructor installs input on the fixture's engine before the first event.
class InputTest : public test::EngineTest {
 protected:
  InputTest() { Input::Install(engine(), nullptr); }
};

TEST_F(InputTest, PressedThisFrameHeldLaterReleasedOnce) {
  Input::testing::PressKey(KeyCode::Space);
  EXPECT_FALSE(Input::GetKey(KeyCode::Space));  // events apply at the next input phase
  Step();
  EXPECT_TRUE(Input::GetKey(KeyCode::Space));
  EXPECT_TRUE(Input::GetKeyDown(KeyCode::Space));
  Step();
  EXPECT_TRUE(Input::GetKey(KeyCode::Space));
  EXPECT_FALSE(Input::GetKeyDown(KeyCode::Space));
  Input::testing::ReleaseKey(KeyCode::Space);
  Step();
  EXPECT_FALSE(Input::GetKey(KeyCode::Space));
  EXPECT_TRUE(Input::GetKeyUp(KeyCode::Space));
  Step();
  EXPECT_FALSE(Input::GetKeyUp(KeyCode::Space));
}

TEST_F(InputTest, TapWithinOneFrameIsBothPressedAndReleased) {
  Input::testing::PressPointer({10, 20});
  Input::testing::ReleasePointer({12, 22});
  // Both events fall into one frame, so the down and up flags are set together while the held
  // state is already false; the position is that of the release.
  Step();
  EXPECT_TRUE(Input::GetMouseButtonDown(0));
  EXPECT_TRUE(Input::GetMouseButtonUp(0));
  EXPECT_FALSE(Input::GetMouseButton(0));
  EXPECT_EQ(Input::mousePosition(), engine::Vector2(12, 22));
}

TEST_F(InputTest, SdlEventsAreFlippedToBottomLeftPixels) {
  Input::SetScreenSize(800, 600);
  SDL_Event e{};
  e.type = SDL_MOUSEBUTTONDOWN;
  e.button.button = SDL_BUTTON_RIGHT;
  e.button.x = 100;
  e.button.y = 50;
  Input::HandleEvent(e);
  // Clears the union, so that no mouse fields remain in the key event.
  e = {};
  e.type = SDL_KEYDOWN;
  e.key.keysym.sym = SDLK_KP_PLUS;
  Input::HandleEvent(e);
  Step();
  EXPECT_TRUE(Input::GetMouseButtonDown(1));
  EXPECT_FALSE(Input::GetMouseButton(0));
  // SDL counts y from the top, so with a height of 600 a y of 50 becomes 600 - 50 = 550.
  EXPECT_EQ(Input::mousePosition(), engine::Vector2(100, 550));
  EXPECT_TRUE(Input::GetKey(KeyCode::KeypadPlus));
  EXPECT_FALSE(Input::GetMouseButton(7));  // unknown ids read as not pressed
}

}  // namespace
