#pragma once
// A fresh engine with input, rendering (headless, 1280×720) and the UI installed,
// and helpers to build small UI scenes: an overlay canvas whose units are screen
// pixels, rectangles placed by their centre, images, buttons, and pointer taps.

#include <string>

#include "engine/render/color.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text/text.h"
#include "tests/support/engine_fixture.h"

namespace test {

class UiTest : public EngineTest {
 protected:
  static constexpr int kWidth = 1280;
  static constexpr int kHeight = 720;

  UiTest();
  ~UiTest() override;

  // An overlay canvas at scale 1: canvas units are pixels, (0, 0) is the screen's centre.
  engine::Canvas& MakeCanvas(const std::string& name = "Canvas");
  // A rectangle under `parent` whose centre is `centre` (screen pixels from the
  // bottom-left when `parent` is the canvas).
  engine::RectTransform& MakeRect(engine::Transform& parent, const std::string& name, engine::Vector2 centre,
                                  engine::Vector2 size);
  engine::Image& MakeImage(engine::Transform& parent, const std::string& name, engine::Vector2 centre,
                           engine::Vector2 size, engine::Color color = engine::Color::White());
  engine::Button& MakeButton(engine::Transform& parent, const std::string& name, engine::Vector2 centre,
                             engine::Vector2 size, int* clicks);

  // Press and release at a point, each in its own frame.
  void Click(engine::Vector2 at, int button = 0);
  // Draws one frame into an offscreen surface and returns it (owned by the renderer).
  SDL_Surface* DrawOffscreen();
  // 0xAARRGGBB of a pixel, x from the left and y from the bottom like screen points.
  static uint32_t PixelAt(SDL_Surface* surface, int x, int y);

 private:
  engine::Canvas* canvas_ = nullptr;
};

}  // namespace test
