#include "engine/render/render_system.h"

#include <SDL2/SDL_image.h>

#include <vector>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/input/input.h"
#include "engine/platform/window.h"
#include "engine/render/camera.h"
#include "engine/render/geometry_batch.h"
#include "engine/render/screen.h"
#include "engine/render/texture.h"
#include "engine/render/world_pass.h"

namespace engine {
namespace {

struct Overlay {
  int id;
  std::function<void(GeometryBatch&)> pass;
};

struct State {
  Window* window = nullptr;
  int headlessWidth = 1280;
  int headlessHeight = 720;
  SDL_Surface* offscreen = nullptr;
  SDL_Renderer* offscreenRenderer = nullptr;
  std::string screenshotPath;
  uint64_t screenshotFrame = 0;
  bool screenshotWritten = false;
  bool drawEveryOffscreenFrame = false;
  std::vector<Overlay> overlays;
  // Ids keep rising across Install, so an id from before it cannot remove a newer pass.
  int nextOverlayId = 1;
  GeometryBatch batch;
  WorldPass world;
  Render::FrameCounters counters;
};

State& S() {
  static State state;
  return state;
}

bool WindowOpen() { return S().window && S().window->isOpen(); }

}  // namespace

namespace Screen {
// The same order of choice as currentRenderer(): offscreen, then window, then the headless
// numbers, so that size and target agree.
int width() {
  State& s = S();
  if (s.offscreen) return s.offscreen->w;
  if (WindowOpen()) return s.window->width();
  return s.headlessWidth;
}
int height() {
  State& s = S();
  if (s.offscreen) return s.offscreen->h;
  if (WindowOpen()) return s.window->height();
  return s.headlessHeight;
}
void SetHeadlessSize(int width, int height) {
  if (width <= 0 || height <= 0) {
    Log::Error("The headless screen needs a size above 0");
    return;
  }
  // Stored even while a window is open and used once none is; an existing offscreen target keeps
  // its own size.
  S().headlessWidth = width;
  S().headlessHeight = height;
  if (!WindowOpen()) Input::SetScreenSize(width, height);
}
}  // namespace Screen

namespace Render {

SDL_Renderer* currentRenderer() {
  State& s = S();
  if (s.offscreenRenderer) return s.offscreenRenderer;
  return WindowOpen() ? s.window->renderer() : nullptr;
}

void ReleaseOffscreenTarget() {
  State& s = S();
  // The renderer goes first because it draws into the surface's pixels.
  if (s.offscreenRenderer) SDL_DestroyRenderer(s.offscreenRenderer);
  if (s.offscreen) SDL_FreeSurface(s.offscreen);
  s.offscreenRenderer = nullptr;
  s.offscreen = nullptr;
  detail::BeginRenderEpoch();
}

bool UseOffscreenTarget(int width, int height) {
  // The earlier target is gone before the new one is tried, so a failure leaves none and drawing
  // falls back to the window, if one is open.
  ReleaseOffscreenTarget();
  State& s = S();
  s.offscreen = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
  if (s.offscreen) s.offscreenRenderer = SDL_CreateSoftwareRenderer(s.offscreen);
  if (!s.offscreenRenderer) {
    Log::Error(std::string("Cannot create an offscreen renderer: ") + SDL_GetError());
    if (s.offscreen) SDL_FreeSurface(s.offscreen);
    s.offscreen = nullptr;
    return false;
  }
  detail::BeginRenderEpoch();
  Input::SetScreenSize(width, height);
  return true;
}

SDL_Surface* offscreenSurface() { return S().offscreen; }

void DrawFrame() {
  State& s = S();
  SDL_Renderer* renderer = currentRenderer();
  if (!renderer) return;
  detail::DestroyReleasedUploads();
  Camera* camera = Camera::main();
  SDL_Color background = camera ? camera->backgroundColor().ToSdl() : SDL_Color{0, 0, 0, 255};
  SDL_SetRenderDrawColor(renderer, background.r, background.g, background.b, 255);
  SDL_RenderClear(renderer);
  // What a software renderer draws to: our offscreen picture, or the window's
  // framebuffer (which that renderer also takes from the window).
  SDL_Surface* target = s.offscreen;
  if (renderer != s.offscreenRenderer) {
    SDL_RendererInfo info;
    const bool software = SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
    target = software ? SDL_GetWindowSurface(s.window->sdlWindow()) : nullptr;
  }
  s.batch.Begin(renderer, Screen::height(), target);
  s.counters = {};
  const uint64_t resamplesBefore = detail::ResampleCount();
  if (camera) {
    s.world.Collect(*camera);
    s.world.Emit(s.batch, *camera);
    s.counters.spriteRenderers = s.world.submittedRenderers();
    s.counters.worldQuads = s.world.submittedQuads();
  }
  for (size_t i = 0; i < s.overlays.size(); ++i) s.overlays[i].pass(s.batch);
  s.batch.Flush();
  s.batch.SetClip(std::nullopt);
  s.counters.drawCalls = s.batch.drawCalls();
  s.counters.resamples = static_cast<int>(detail::ResampleCount() - resamplesBefore);
}

bool SaveScreenshot(const std::string& path) {
  State& s = S();
  SDL_Renderer* renderer = currentRenderer();
  if (!renderer) {
    Log::Error("Cannot write the screenshot '" + path + "': nothing is drawn");
    return false;
  }
  bool ok = false;
  if (s.offscreenRenderer) {
    // SDL queues draw commands; without the flush the surface could lack the latest ones.
    SDL_RenderFlush(renderer);
    ok = IMG_SavePNG(s.offscreen, path.c_str()) == 0;
  } else {
    // A window's pixels have to be read back from its renderer, and before presenting, after which
    // SDL no longer guarantees the back buffer's content.
    int w = Screen::width(), h = Screen::height();
    SDL_Surface* shot = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    ok = shot && SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_ARGB8888, shot->pixels, shot->pitch) == 0 &&
         IMG_SavePNG(shot, path.c_str()) == 0;
    if (shot) SDL_FreeSurface(shot);
  }
  if (!ok) {
    Log::Error("Cannot write the screenshot '" + path + "': " + SDL_GetError());
    return false;
  }
  Log::Info("Screenshot written to " + path);
  return true;
}

bool screenshotPending() { return !S().screenshotPath.empty() && !S().screenshotWritten; }

int AddOverlayPass(std::function<void(GeometryBatch&)> pass) {
  State& s = S();
  s.overlays.push_back({s.nextOverlayId, std::move(pass)});
  return s.nextOverlayId++;
}

void RemoveOverlayPass(int id) {
  std::erase_if(S().overlays, [id](const Overlay& o) { return o.id == id; });
}

const FrameCounters& lastFrameCounters() { return S().counters; }

void Install(Engine& engine, Window* window, const Options& options) {
  State& s = S();
  ReleaseOffscreenTarget();
  s.window = window;
  s.headlessWidth = options.headlessWidth > 0 ? options.headlessWidth : 1280;
  s.headlessHeight = options.headlessHeight > 0 ? options.headlessHeight : 720;
  s.screenshotPath = options.screenshotPath;
  s.screenshotFrame = options.screenshotFrame;
  s.screenshotWritten = false;
  s.drawEveryOffscreenFrame = options.drawEveryOffscreenFrame;
  // Passes added before Install are lost here, so overlays have to be added after it.
  s.overlays.clear();
  s.counters = {};
  if (!WindowOpen()) {
    Input::SetScreenSize(s.headlessWidth, s.headlessHeight);
    if (!s.screenshotPath.empty()) UseOffscreenTarget(s.headlessWidth, s.headlessHeight);
  }

  engine.AddPhaseHook(FramePhase::Render, [] {
    State& st = S();
    // The frame must match exactly: a failed write is not tried again on a later frame, and
    // screenshotPending() stays true.
    bool shoot = !st.screenshotPath.empty() && !st.screenshotWritten && Time::frameCount() == st.screenshotFrame;
    bool draw = st.offscreenRenderer ? (shoot || st.drawEveryOffscreenFrame || WindowOpen()) : WindowOpen();
    if (draw) DrawFrame();
    if (shoot) st.screenshotWritten = SaveScreenshot(st.screenshotPath);
  });
  engine.AddShutdownHook([] {
    State& st = S();
    ReleaseOffscreenTarget();
    st.overlays.clear();
    st.window = nullptr;
    detail::BeginRenderEpoch();
  });
}

}  // namespace Render
}  // namespace engine
