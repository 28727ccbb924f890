#include "engine/input/input.h"

#include <array>
#include <vector>

#include "engine/core/engine.h"
#include "engine/platform/window.h"

namespace engine::Input {
namespace {

enum class EventKind { KeyDown, KeyUp, PointerMove, PointerDown, PointerUp, PointerLeave };

struct PendingEvent {
  EventKind kind;
  KeyCode key = KeyCode::None;
  int button = 0;
  Vector2 position{0.0f};
  bool touch = false;
};

constexpr size_t kKeys = static_cast<size_t>(KeyCode::Count);

struct State {
  std::array<bool, kKeys> held{}, down{}, up{};
  std::array<bool, kMouseButtons> buttonHeld{}, buttonDown{}, buttonUp{};
  Vector2 pointer{0.0f};
  bool pointerPresent = false;
  // Set by each press and left alone by moves and releases, so it tells whether the latest press
  // came from a finger.
  bool touch = false;
  int width = 1280;
  int height = 720;
  std::vector<PendingEvent> pending;
  std::vector<PendingEvent> applying;
  int windowListener = 0;
  Window* window = nullptr;
};

State& S() {
  static State state;
  return state;
}

void Queue(const PendingEvent& event) { S().pending.push_back(event); }

void ApplyPending() {
  State& s = S();
  s.down.fill(false);
  s.up.fill(false);
  s.buttonDown.fill(false);
  s.buttonUp.fill(false);
  s.applying.clear();
  s.applying.swap(s.pending);
  for (const PendingEvent& e : s.applying) {
    auto k = static_cast<size_t>(e.key);
    switch (e.kind) {
      case EventKind::KeyDown:
        if (!s.held[k]) s.down[k] = true;
        s.held[k] = true;
        break;
      case EventKind::KeyUp:
        if (s.held[k]) s.up[k] = true;
        s.held[k] = false;
        break;
      case EventKind::PointerMove:
        s.pointer = e.position;
        s.pointerPresent = true;
        break;
      case EventKind::PointerDown:
        s.pointer = e.position;
        s.pointerPresent = true;
        s.touch = e.touch;
        if (!s.buttonHeld[e.button]) s.buttonDown[e.button] = true;
        s.buttonHeld[e.button] = true;
        break;
      case EventKind::PointerUp:
        s.pointer = e.position;
        s.pointerPresent = true;
        if (s.buttonHeld[e.button]) s.buttonUp[e.button] = true;
        s.buttonHeld[e.button] = false;
        break;
      case EventKind::PointerLeave:
        s.pointerPresent = false;
        break;
    }
  }
}

KeyCode FromSdl(SDL_Keycode sym) {
  // Needs KeyCode's letters to be consecutive, as SDL's are: d is A plus 3. The digits below work
  // the same way.
  if (sym >= SDLK_a && sym <= SDLK_z) return static_cast<KeyCode>(static_cast<int>(KeyCode::A) + (sym - SDLK_a));
  if (sym >= SDLK_0 && sym <= SDLK_9)
    return static_cast<KeyCode>(static_cast<int>(KeyCode::Alpha0) + (sym - SDLK_0));
  switch (sym) {
    case SDLK_SPACE: return KeyCode::Space;
    case SDLK_RETURN: return KeyCode::Return;
    case SDLK_KP_ENTER: return KeyCode::Return;
    case SDLK_ESCAPE: return KeyCode::Escape;
    case SDLK_BACKSPACE: return KeyCode::Backspace;
    case SDLK_KP_PLUS: return KeyCode::KeypadPlus;
    case SDLK_KP_MINUS: return KeyCode::KeypadMinus;
    case SDLK_LEFT: return KeyCode::LeftArrow;
    case SDLK_RIGHT: return KeyCode::RightArrow;
    case SDLK_UP: return KeyCode::UpArrow;
    case SDLK_DOWN: return KeyCode::DownArrow;
    default: return KeyCode::None;
  }
}

int ButtonFromSdl(uint8_t button) {
  switch (button) {
    case SDL_BUTTON_LEFT: return 0;
    case SDL_BUTTON_RIGHT: return 1;
    case SDL_BUTTON_MIDDLE: return 2;
    case SDL_BUTTON_X1: return 3;
    case SDL_BUTTON_X2: return 4;
    default: return -1;
  }
}

// SDL gives window points from the top-left; the game wants pixels from the bottom-left.
Vector2 FromWindowPoint(int x, int y) {
  State& s = S();
  float scaleX = 1.0f, scaleY = 1.0f;
  if (s.window && s.window->sdlWindow()) {
    int ww = 0, wh = 0;
    // A window's size in points can differ from its size in pixels. With 640x360 points for
    // 1280x720 pixels, (100, 50) becomes (200, 620).
    SDL_GetWindowSize(s.window->sdlWindow(), &ww, &wh);
    if (ww > 0 && wh > 0) {
      scaleX = static_cast<float>(s.width) / static_cast<float>(ww);
      scaleY = static_cast<float>(s.height) / static_cast<float>(wh);
    }
  }
  return {static_cast<float>(x) * scaleX, static_cast<float>(s.height) - static_cast<float>(y) * scaleY};
}

}  // namespace

void Install(Engine& engine, Window* window) {
  State& s = S();
  // Drops keys, events and listeners' ids left by an earlier run; the size is back to 1280x720
  // until an open window gives its own.
  s = State{};
  s.window = window;
  if (window && window->isOpen()) {
    s.width = window->width();
    s.height = window->height();
    s.windowListener = window->AddEventListener([](const SDL_Event& e) { HandleEvent(e); });
  }
  engine.AddPhaseHook(FramePhase::Input, [] {
    State& st = S();
    if (st.window && st.window->isOpen()) {
      st.width = st.window->width();
      st.height = st.window->height();
    }
    ApplyPending();
  });
  engine.AddShutdownHook([window, id = s.windowListener] {
    if (window && id) window->RemoveEventListener(id);
    // Later calls must not reach a window that may be gone.
    S().window = nullptr;
  });
}

void HandleEvent(const SDL_Event& event) {
  switch (event.type) {
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
      if (event.key.repeat) return;
      KeyCode key = FromSdl(event.key.keysym.sym);
      if (key == KeyCode::None) return;
      Queue({event.type == SDL_KEYDOWN ? EventKind::KeyDown : EventKind::KeyUp, key});
      return;
    }
    case SDL_WINDOWEVENT:
      if (event.window.event == SDL_WINDOWEVENT_LEAVE) Queue({EventKind::PointerLeave});
      return;
    case SDL_MOUSEMOTION:
      if (event.motion.which == SDL_TOUCH_MOUSEID) return;  // the finger events carry it
      Queue({EventKind::PointerMove, KeyCode::None, 0, FromWindowPoint(event.motion.x, event.motion.y)});
      return;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      if (event.button.which == SDL_TOUCH_MOUSEID) return;
      int button = ButtonFromSdl(event.button.button);
      if (button < 0) return;
      Queue({event.type == SDL_MOUSEBUTTONDOWN ? EventKind::PointerDown : EventKind::PointerUp, KeyCode::None, button,
             FromWindowPoint(event.button.x, event.button.y)});
      return;
    }
    case SDL_FINGERDOWN:
    case SDL_FINGERUP:
    case SDL_FINGERMOTION: {
      State& s = S();
      Vector2 p(event.tfinger.x * static_cast<float>(s.width), (1.0f - event.tfinger.y) * static_cast<float>(s.height));
      EventKind kind = event.type == SDL_FINGERDOWN ? EventKind::PointerDown
                       : event.type == SDL_FINGERUP ? EventKind::PointerUp
                                                    : EventKind::PointerMove;
      Queue({kind, KeyCode::None, 0, p, true});
      return;
    }
    default:
      return;
  }
}

bool GetKey(KeyCode key) { return S().held[static_cast<size_t>(key)]; }
bool GetKeyDown(KeyCode key) { return S().down[static_cast<size_t>(key)]; }
bool GetKeyUp(KeyCode key) { return S().up[static_cast<size_t>(key)]; }

namespace {
bool ValidButton(int button) { return button >= 0 && button < kMouseButtons; }
}  // namespace
bool GetMouseButton(int button) { return ValidButton(button) && S().buttonHeld[button]; }
bool GetMouseButtonDown(int button) { return ValidButton(button) && S().buttonDown[button]; }
bool GetMouseButtonUp(int button) { return ValidButton(button) && S().buttonUp[button]; }
Vector2 mousePosition() { return S().pointer; }
bool touchActive() { return S().touch; }
bool pointerPresent() { return S().pointerPresent; }

// Lasts only while no window is open; otherwise the next Input phase overwrites it with the
// window's size.
void SetScreenSize(int width, int height) {
  S().width = width;
  S().height = height;
}
int screenWidth() { return S().width; }
int screenHeight() { return S().height; }

namespace testing {
// These share the queue with real events, so a test sees the effect only after the next Input
// phase.
void PressKey(KeyCode key) { Queue({EventKind::KeyDown, key}); }
void ReleaseKey(KeyCode key) { Queue({EventKind::KeyUp, key}); }
void MovePointer(Vector2 p) { Queue({EventKind::PointerMove, KeyCode::None, 0, p}); }
void PressPointer(Vector2 p, int button) {
  if (ValidButton(button)) Queue({EventKind::PointerDown, KeyCode::None, button, p});
}
void ReleasePointer(Vector2 p, int button) {
  if (ValidButton(button)) Queue({EventKind::PointerUp, KeyCode::None, button, p});
}
}  // namespace testing

}  // namespace engine::Input
