#pragma once
// The UI in the frame. In the input phase: the layout pass (canvases placed for
// the screen, layout groups, scroll views), then the pointer, wheel and keyboard
// text of the frame routed to the elements; after the world is drawn: another
// layout pass and the canvases, world space first, then camera space, then overlay.
//
// Pointer routing: the topmost element under the pointer that can be hit (active,
// a raycast target, not in a group that lets the pointer through, inside its
// masks) receives pointer-down, drag and pointer-up events with the button's id;
// a click needs the press and the release on the same element and comes at most
// once per press. An element that covers the screen swallows everything beneath it.

#include <SDL2/SDL_events.h>

#include <string>

#include "engine/math/math.h"
#include "engine/ui/pointer_events.h"

namespace engine {

class Engine;
class GameObject;
class Graphic;
class Window;

namespace UI {

// Call after Render::Install (the UI draws as one of its overlay passes).
void Install(Engine& engine, Window* window);

// Runs the layout pass now if anything it reads changed since the last one (the
// frame runs it by itself, before input and before drawing): a rectangle, an
// object's pose, parent, components or activation below a canvas, a layout
// component enabled or disabled, a text or the locale, the screen.
void LayoutNow();
// For a change the layout cannot see: a layout group's or layout element's field
// set after the element was built.
void MarkLayoutDirty();
// The topmost element the pointer can hit at a screen point, or null.
Graphic* Raycast(Vector2 screen);
// The object under the primary pointer after the last input phase, or null.
GameObject* hoveredObject();
// The focused object (an input field being edited), or null.
GameObject* selectedObject();
// Moves the focus; the old object is told it lost it, the new one that it got it.
void SetSelectedObject(GameObject* object);

// Pixels the pointer must travel before a press becomes a drag.
inline constexpr float kDragThreshold = 10.0f;

// Feeds one SDL event (the window does this on the desktop).
void HandleEvent(const SDL_Event& event);

namespace testing {
// Keyboard text and edit keys, delivered at the next input phase like real ones.
void TypeText(const std::string& utf8);
void PressEditKey(EditKey key);
// Wheel steps at a screen point (positive y scrolls up).
void Scroll(Vector2 position, Vector2 steps);
}  // namespace testing

}  // namespace UI
}  // namespace engine
