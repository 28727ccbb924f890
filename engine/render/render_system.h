#pragma once
// The drawing of a frame, in the engine's render phase: the main camera's
// background, the world's sprite renderers, then the overlay passes (the UI), all
// through one geometry batch.
//
// With a window, every frame is drawn to it. Headless, nothing is drawn and the
// components only keep their state, unless an offscreen target exists: a software
// renderer on a surface, made for a screenshot (and by tests and benchmarks).

#include <SDL2/SDL.h>

#include <cstdint>
#include <functional>
#include <string>

namespace engine {

class Engine;
class Window;
class GeometryBatch;

namespace Render {

struct Options {
  int headlessWidth = 1280;
  int headlessHeight = 720;
  // A PNG of frame `screenshotFrame` (1-based) goes to `screenshotPath`; a headless
  // run then draws that one frame into an offscreen target.
  std::string screenshotPath;
  uint64_t screenshotFrame = 0;
  // Headless with an offscreen target: draw every frame, not only the screenshot's.
  bool drawEveryOffscreenFrame = false;
};

// Hooks the render phase of `engine`; `window` may be null (headless).
void Install(Engine& engine, Window* window, const Options& options);

// A software renderer drawing into a surface of this size; replaces an earlier one.
bool UseOffscreenTarget(int width, int height);
void ReleaseOffscreenTarget();
SDL_Surface* offscreenSurface();

// Draws a frame now to the current target (the offscreen one when it exists).
void DrawFrame();
// Writes what the current target shows as a PNG; false with a log line on failure.
bool SaveScreenshot(const std::string& path);
// A screenshot was asked for and has not been written (yet).
bool screenshotPending();

// Passes drawn after the world, in the order added.
int AddOverlayPass(std::function<void(GeometryBatch&)> pass);
void RemoveOverlayPass(int id);

// The renderer drawn to, or null when nothing is drawn.
SDL_Renderer* currentRenderer();

struct FrameCounters {
  int spriteRenderers = 0;  // renderers submitted (inside the camera's view)
  int worldQuads = 0;
  int drawCalls = 0;
  int resamples = 0;  // texture copies resampled while drawing (smaller levels, steady sizes)
};
const FrameCounters& lastFrameCounters();

}  // namespace Render
}  // namespace engine
