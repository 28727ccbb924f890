#pragma once
// Keys and the pointer, sampled once per frame in the input phase.
//
// Positions are screen pixels with the origin at the bottom-left corner and y
// growing upwards. Button 0 is the primary pointer: the left mouse button, or the
// first finger on a touch screen; 1 is the right button and 2 the middle one.
// Desktop events come from SDL; tests script the same events through Input::testing.

#include <SDL2/SDL_events.h>

#include "engine/math/math.h"

namespace engine {

class Engine;
class Window;

enum class KeyCode {
  None,
  A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
  Alpha0, Alpha1, Alpha2, Alpha3, Alpha4, Alpha5, Alpha6, Alpha7, Alpha8, Alpha9,
  Space, Return, Escape, Backspace, KeypadPlus, KeypadMinus,
  LeftArrow, RightArrow, UpArrow, DownArrow,
  Count
};

namespace Input {

// Hooks the input phase of `engine` and, when given, the events of `window`.
void Install(Engine& engine, Window* window);

bool GetKey(KeyCode key);
bool GetKeyDown(KeyCode key);
bool GetKeyUp(KeyCode key);

inline constexpr int kMouseButtons = 5;
bool GetMouseButton(int button);
bool GetMouseButtonDown(int button);
bool GetMouseButtonUp(int button);
Vector2 mousePosition();
// Whether the primary pointer comes from a touch screen.
bool touchActive();
// Whether a pointer is on the screen: not before its first event, nor after the
// mouse has left the window (until it moves in again).
bool pointerPresent();

// The screen size used to flip SDL's top-left coordinates.
void SetScreenSize(int width, int height);
int screenWidth();
int screenHeight();

// Feeds one SDL event (the window does this on the desktop).
void HandleEvent(const SDL_Event& event);

namespace testing {
// Scripted events, applied at the next input phase exactly like real ones.
void PressKey(KeyCode key);
void ReleaseKey(KeyCode key);
void MovePointer(Vector2 screenPosition);
void PressPointer(Vector2 screenPosition, int button = 0);
void ReleasePointer(Vector2 screenPosition, int button = 0);
}  // namespace testing

}  // namespace Input
}  // namespace engine
