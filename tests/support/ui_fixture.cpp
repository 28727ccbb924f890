/*
 * Sets up the engine for UI tests and builds scenes in layers: a button is an image with a Button
 * added, and an image is a rectangle with an Image added. Clicks go through the input system's
 * testing hooks and take effect as frames are stepped. Pixels are read from an offscreen surface,
 * which is made on the first draw and released by the destructor.
 */
#include "tests/support/ui_fixture.h"

#include "engine/input/input.h"
#include "engine/render/render_system.h"
#include "engine/ui/ui_system.h"

namespace test {

UiTest::UiTest() {
  engine::Input::Install(engine(), nullptr);
  engine::Render::Options options;
  options.headlessWidth = kWidth;
  options.headlessHeight = kHeight;
  engine::Render::Install(engine(), nullptr, options);
  engine::UI::Install(engine(), nullptr);
}

UiTest::~UiTest() { engine::Render::ReleaseOffscreenTarget(); }

engine::Canvas& UiTest::MakeCanvas(const std::string& name) {
  engine::GameObject& o = engine::CreateGameObject(name);
  o.AddComponent<engine::RectTransform>();
  auto& canvas = o.AddComponent<engine::Canvas>();
  canvas_ = &canvas;
  engine::UI::LayoutNow();
  return canvas;
}

engine::RectTransform& UiTest::MakeRect(engine::Transform& parent, const std::string& name, engine::Vector2 centre,
                                        engine::Vector2 size) {
  engine::GameObject& o = engine::CreateGameObject(name, &parent);
  auto& rect = o.AddComponent<engine::RectTransform>();
  rect.SetSizeDelta(size);
  bool underCanvas = parent.gameObject().GetComponent<engine::Canvas>() != nullptr;
  // Directly under a canvas the centre is given from the bottom-left corner, while anchored
  // positions count from the middle: (640, 360) becomes (0, 0) and (100, 50) becomes (-540, -310).
  // Under another parent the centre is used unchanged.
  rect.SetAnchoredPosition(underCanvas ? centre - engine::Vector2(kWidth, kHeight) * 0.5f : centre);
  return rect;
}

engine::Image& UiTest::MakeImage(engine::Transform& parent, const std::string& name, engine::Vector2 centre,
                                 engine::Vector2 size, engine::Color color) {
  auto& rect = MakeRect(parent, name, centre, size);
  auto& image = rect.gameObject().AddComponent<engine::Image>();
  image.SetColor(color);
  return image;
}

engine::Button& UiTest::MakeButton(engine::Transform& parent, const std::string& name, engine::Vector2 centre,
                                   engine::Vector2 size, int* clicks) {
  auto& image = MakeImage(parent, name, centre, size);
  auto& button = image.gameObject().AddComponent<engine::Button>();
  // The listener keeps the bare pointer, so the counter must outlive the button. With null no
  // listener is added.
  if (clicks) button.onClick.Add([clicks] { ++*clicks; });
  return button;
}

void UiTest::Click(engine::Vector2 at, int button) {
  engine::Input::testing::PressPointer(at, button);
  Step();
  engine::Input::testing::ReleasePointer(at, button);
  Step();
}

SDL_Surface* UiTest::DrawOffscreen() {
  if (!engine::Render::offscreenSurface()) engine::Render::UseOffscreenTarget(kWidth, kHeight);
  engine::Render::DrawFrame();
  return engine::Render::offscreenSurface();
}

uint32_t UiTest::PixelAt(SDL_Surface* surface, int x, int y) {
  // Surface rows run from the top, so y is flipped: in a surface 720 high, y = 0 is row 719. A
  // point outside gives 0, the same value as a fully transparent black pixel.
  int row = surface->h - 1 - y;
  if (x < 0 || row < 0 || x >= surface->w || row >= surface->h) return 0;
  // The pitch is in bytes and may exceed the width times four, so the row is found with byte
  // arithmetic before the cast to pixels.
  return reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(surface->pixels) + row * surface->pitch)[x];
}

}  // namespace test
