#include "engine/platform/window.h"

#include "engine/core/log.h"

namespace engine {
namespace {
Window* g_main = nullptr;
}

Window* Window::Main() { return g_main; }

Window::~Window() {
  // Another window may have taken this place since, and its pointer must survive.
  if (g_main == this) g_main = nullptr;
  if (renderer_) SDL_DestroyRenderer(renderer_);
  if (window_) {
    SDL_DestroyWindow(window_);
    // SDL counts the starts of a subsystem, so this balances the one in Open. When creating the
    // window failed, Open has already balanced it and window_ is null.
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
  }
}

bool Window::Open(const std::string& title, int width, int height) {
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    Log::Error(std::string("Cannot start the video system: ") + SDL_GetError());
    return false;
  }
  window_ = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                             SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  if (!window_) {
    Log::Error(std::string("Cannot open a window: ") + SDL_GetError());
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return false;
  }
  // The software renderer draws into the window's surface. By default SDL would
  // present that surface through a second, accelerated renderer; the plain path
  // (shared memory on X11) costs far less. Left to the environment when set there.
  const char* driver = SDL_GetHint(SDL_HINT_RENDER_DRIVER);
  auto plainFramebuffer = [] { SDL_SetHintWithPriority(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0", SDL_HINT_DEFAULT); };
  if (driver && SDL_strcasecmp(driver, "software") == 0) plainFramebuffer();
  renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED);
  if (!renderer_) {
    plainFramebuffer();
    renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
  }
  if (!renderer_) {
    Log::Error(std::string("Cannot create a renderer: ") + SDL_GetError());
    return false;
  }
  g_main = this;
  return true;
}

void Window::SetMinimumSize(int width, int height) {
  if (window_) SDL_SetWindowMinimumSize(window_, width, height);
}

bool Window::PumpEvents() {
  bool open = true;
  SDL_Event event;
  while (SDL_PollEvent(&event)) {
    // Quitting does not end the loop: the queue is still drained and listeners see this event too,
    // then the caller gets false.
    if (event.type == SDL_QUIT) open = false;
    for (size_t i = 0; i < listeners_.size(); ++i) listeners_[i].second(event);
  }
  return open;
}

int Window::AddEventListener(std::function<void(const SDL_Event&)> listener) {
  listeners_.emplace_back(nextListenerId_, std::move(listener));
  // Ids count up from 1 and are not handed out again, so an old id cannot remove a newer listener.
  return nextListenerId_++;
}

void Window::RemoveEventListener(int id) {
  std::erase_if(listeners_, [id](const auto& entry) { return entry.first == id; });
}

void Window::Present() {
  if (renderer_) SDL_RenderPresent(renderer_);
}

int Window::width() const {
  int w = 0, h = 0;
  if (renderer_) SDL_GetRendererOutputSize(renderer_, &w, &h);
  return w;
}

int Window::height() const {
  int w = 0, h = 0;
  if (renderer_) SDL_GetRendererOutputSize(renderer_, &w, &h);
  return h;
}

}  // namespace engine
