#pragma once
// The desktop window: an SDL2 window with its renderer, and the event pump that
// hands every SDL event to the listeners (input, text fields, resizing).

#include <SDL2/SDL.h>

#include <functional>
#include <string>
#include <vector>

namespace engine {

class Window {
 public:
  Window() = default;
  ~Window();
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  // False with a log line when no window can be opened.
  bool Open(const std::string& title, int width, int height);
  bool isOpen() const { return window_ != nullptr; }
  // The smallest size the user can resize the window to.
  void SetMinimumSize(int width, int height);

  // Hands pending events to the listeners; false once the window was closed.
  bool PumpEvents();
  int AddEventListener(std::function<void(const SDL_Event&)> listener);
  void RemoveEventListener(int id);

  void Present();
  SDL_Window* sdlWindow() const { return window_; }
  SDL_Renderer* renderer() const { return renderer_; }
  // The drawable size in pixels.
  int width() const;
  int height() const;

  // The window of the running program, or null when headless.
  static Window* Main();

 private:
  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  std::vector<std::pair<int, std::function<void(const SDL_Event&)>>> listeners_;
  int nextListenerId_ = 1;
};

}  // namespace engine
