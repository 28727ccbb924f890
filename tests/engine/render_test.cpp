// The camera, the world's sprites and how they are drawn.

#include <SDL2/SDL_image.h>

#include <cstring>
#include <filesystem>

#include "engine/render/camera.h"
#include "engine/render/render_system.h"
#include "engine/render/screen.h"
#include "engine/render/sprite_library.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/texture.h"
#include "engine/store/asset_directory.h"
#include "engine/store/atomic_file.h"
#include "tests/support/ui_fixture.h"

namespace {

using engine::Color;
using engine::Vector2;
using engine::Vector3;

// Draws small worlds off screen and judges the result by pixels, by the counters of the last frame
// and by the visibility flags of the renderers. The fixture sets up one orthographic main camera;
// tests place sprites with Put, draw with DrawOffscreen and read colours back with At, which goes
// through the same camera. Counters and flags describe the latest draw, so a change to a renderer
// shows after drawing again. Other tests check the camera's conversions, the screenshot of a
// headless run and the loading of sprites from the library. Colours are 0xAARRGGBB.
constexpr uint32_t kRed = 0xffff0000u, kBlue = 0xff0000ffu, kGreen = 0xff00ff00u;

// One colour over size by size pixels. With the defaults, 8 pixels at 8 pixels per unit give a
// sprite of 1 by 1 world unit, the size the visibility test counts on.
engine::SpritePtr Solid(uint32_t argb, int size = 8, float pixelsPerUnit = 8.0f) {
  std::vector<uint32_t> pixels(static_cast<size_t>(size * size), argb);
  return engine::Sprite::Create(engine::Texture::FromPixels(size, size, pixels.data()),
                                engine::Sprite::Options{.pixelsPerUnit = pixelsPerUnit});
}

// The constructor makes the camera before a test body runs, so Put and At can be used from its
// first line.
class RenderTest : public test::UiTest {
 protected:
  RenderTest() {
    auto& o = engine::CreateGameObject("Main Camera");
    // Camera::main() is expected to return this camera, and the tag marks it as the main one.
    o.SetTag("MainCamera");
    camera_ = &o.AddComponent<engine::Camera>();
    camera_->SetOrthographicSize(5.0f);  // 10 units high, 17.8 wide: 72 pixels per unit
    camera_->SetBackgroundColor(Color::Black());
  }

  // Makes a new object for each call, so several renderers can share one sprite and therefore one
  // texture. The returned reference lets a test change the renderer later.
  engine::SpriteRenderer& Put(const engine::SpritePtr& sprite, Vector3 at, int order = 0) {
    auto& o = engine::CreateGameObject("Sprite");
    o.transform().SetPosition(at);
    auto& r = o.AddComponent<engine::SpriteRenderer>();
    r.SetSprite(sprite);
    r.SetSortingOrder(order);
    return r;
  }

  // The screen pixel of a world point.
  uint32_t At(SDL_Surface* s, Vector2 world) {
    // Uses the camera as it stands now, so moving it between the draw and this call would read the
    // wrong pixel. The casts drop the fraction.
    Vector3 p = camera_->WorldToScreenPoint(Vector3(world, 0.0f));
    return PixelAt(s, static_cast<int>(p.x), static_cast<int>(p.y));
  }

  engine::Camera* camera_;
};

TEST_F(RenderTest, TheCameraConvertsBetweenScreenAndWorld) {
  // The camera stands at z = -10, so a screen point with depth 10 lands on the plane z = 0, which
  // the z check below relies on.
  camera_->transform().SetPosition({10, -4, -10});
  struct Case {
    Vector2 screen, world;
  };
  // Half the height times the aspect ratio: 5 * 1280 / 720 = 8.89 units.
  const float halfWidth = 5.0f * 1280.0f / 720.0f;
  // Screen y grows upwards: pixel (0, 0) is the lower left corner, at y = -4 - 5 = -9, and (1280,
  // 720) is the upper right, at y = 1. The last case moves 72 pixels right of the centre, which is
  // one unit.
  for (const Case& c : {Case{{640, 360}, {10, -4}}, Case{{0, 0}, {10 - halfWidth, -9}},
                        Case{{1280, 720}, {10 + halfWidth, 1}}, Case{{640 + 72, 360}, {11, -4}}}) {
    Vector3 world = camera_->ScreenToWorldPoint({c.screen.x, c.screen.y, 10.0f});
    EXPECT_NEAR(world.x, c.world.x, 1e-3f);
    EXPECT_NEAR(world.y, c.world.y, 1e-3f);
    EXPECT_NEAR(world.z, 0.0f, 1e-4f);
    Vector3 back = camera_->WorldToScreenPoint(world);
    EXPECT_NEAR(back.x, c.screen.x, 1e-2f);
    EXPECT_NEAR(back.y, c.screen.y, 1e-2f);
  }
  // Zero, negative and non-finite sizes are ignored, so the 5 set by the constructor must still be
  // there.
  for (float bad : {0.0f, -1.0f, NAN, INFINITY}) camera_->SetOrthographicSize(bad);
  EXPECT_EQ(camera_->orthographicSize(), 5.0f);
  EXPECT_EQ(engine::Camera::main(), camera_);
}

TEST_F(RenderTest, SpritesOutsideTheViewAreNotSubmittedAndEachTextureRunIsOneCall) {
  auto red = Solid(kRed), blue = Solid(kBlue);
  std::vector<engine::SpriteRenderer*> inside, outside;
  // Blue and red alternate from x = -6 to 4, but the order i % 2 sorts the three blue ones before
  // the three red ones. Drawn as created, the texture would change at each sprite.
  for (int i = 0; i < 6; ++i) inside.push_back(&Put(i % 2 ? red : blue, {-6.0f + 2.0f * i, 0, 0}, i % 2));
  // The third sprite is just past the upper left corner: its right edge is at -9.0, left of -8.89,
  // and its bottom at 5.1, above 5.
  for (Vector3 far : {Vector3(30, 0, 0), Vector3(0, -12, 0), Vector3(-9.5f, 5.6f, 0)}) outside.push_back(&Put(red, far));
  // The centre is at 9.35 and the left edge at 8.85, so a strip of about 0.04 units lies within
  // the view edge of 8.89.
  auto& edge = Put(blue, {8.9f + 0.45f, 0, 0});  // half a unit across the right edge: still seen

  DrawOffscreen();
  const auto& counters = engine::Render::lastFrameCounters();
  // Six inside and the one on the edge; the three far ones are not counted.
  EXPECT_EQ(counters.spriteRenderers, 7);
  EXPECT_EQ(counters.drawCalls, 2);  // blue ones (order 0), then red ones (order 1)
  for (auto* r : inside) EXPECT_TRUE(r->isVisible());
  for (auto* r : outside) EXPECT_FALSE(r->isVisible());
  EXPECT_TRUE(edge.isVisible());
  // Hidden or invisible renderers are not submitted either.
  inside[0]->SetEnabled(false);
  // Three different ways to vanish: a disabled component, an inactive object and an alpha of zero.
  // Each takes one renderer off the 7, which leaves 4.
  inside[1]->gameObject().SetActive(false);
  inside[2]->SetColor(Color::White().WithAlpha(0.0f));
  DrawOffscreen();
  EXPECT_EQ(engine::Render::lastFrameCounters().spriteRenderers, 4);
}

TEST_F(RenderTest, OrderThenDepthDecidesWhatIsOnTop) {
  auto& red = Put(Solid(kRed), {0, 0, 0}, 1);
  Put(Solid(kBlue), {0, 0, -5}, 0);  // nearer, but a lower order
  Put(Solid(kGreen), {3, 0, 0}, 0);
  Put(Solid(kBlue), {3, 0, 2}, 0);  // same order, farther: drawn first, under the green one
  SDL_Surface* s = DrawOffscreen();
  EXPECT_EQ(At(s, {0, 0}), kRed);
  EXPECT_EQ(At(s, {3, 0}), kGreen);
  // Below the blue sprite's order of 0, so the red one is now drawn first and covered.
  red.SetSortingOrder(-1);
  s = DrawOffscreen();
  EXPECT_EQ(At(s, {0, 0}), kBlue);
  EXPECT_EQ(At(s, {-3, 0}), 0xff000000u);  // the background
}

TEST_F(RenderTest, AMaterialOffsetScrollsATiledTexture) {
  // A texture red on its left half and blue on its right half.
  std::vector<uint32_t> pixels(16 * 16);
  // Row by row, with x < 8 as the red half, so the colour read back tells which half of a
  // repetition is seen.
  for (int y = 0; y < 16; ++y)
    for (int x = 0; x < 16; ++x) pixels[static_cast<size_t>(y * 16 + x)] = x < 8 ? kRed : kBlue;
  auto floorTexture = engine::Texture::FromPixels(16, 16, pixels.data());
  auto shared = std::make_shared<engine::Material>("Floor");
  shared->SetMainTexture(floorTexture);

  auto& floor = engine::CreateGameObject("Floor").AddComponent<engine::SpriteRenderer>();
  floor.SetSharedMaterial(shared);
  floor.SetSize({8, 4});
  // 8 by 4 units divided by 4 by 2 repetitions gives 2 units each way. Calling material() gives
  // the renderer its own copy, so the shared material keeps its scale of (1, 1).
  floor.material().SetTextureScale(engine::kMainTextureProperty, {4, 2});  // one repetition per 2 units
  EXPECT_EQ(shared->GetTextureScale(engine::kMainTextureProperty), Vector2(1, 1));  // its own copy

  SDL_Surface* s = DrawOffscreen();
  // One quad per repetition: 4 across times 2 down.
  EXPECT_EQ(engine::Render::lastFrameCounters().worldQuads, 8);
  EXPECT_EQ(At(s, {-3.5f, 0.5f}), kRed);  // the first repetition runs from x = -4 to -2
  EXPECT_EQ(At(s, {-2.5f, 0.5f}), kBlue);

  // The texture now runs from 0.5 to 4.5 across, which touches five columns: a half, three whole
  // ones and a half. Times 2 rows that makes 10 quads. At x = -3.5 the position within a
  // repetition moves from 0.25 (red) to 0.75 (blue).
  floor.material().SetTextureOffset(engine::kMainTextureProperty, {0.5f, 0});  // half a repetition
  s = DrawOffscreen();
  EXPECT_EQ(engine::Render::lastFrameCounters().worldQuads, 10);
  EXPECT_EQ(At(s, {-3.5f, 0.5f}), kBlue);
  EXPECT_EQ(At(s, {-2.5f, 0.5f}), kRed);
  // An offset that is not a number is refused, and the earlier one stays.
  floor.material().SetTextureOffset(engine::kMainTextureProperty, {NAN, 0});
  EXPECT_EQ(floor.material().GetTextureOffset(engine::kMainTextureProperty), Vector2(0.5f, 0));
}

TEST_F(RenderTest, AHeadlessRunWritesTheScreenshotOfTheFrameAskedFor) {
  std::string path = dataDirectory() + "/frame.png";
  engine::Render::Options options;
  options.screenshotPath = path;
  options.screenshotFrame = 3;
  engine::Render::Install(engine(), nullptr, options);
  Put(Solid(kGreen), {0, 0, 0});
  // Two frames are not enough for a screenshot of frame 3: it is still pending and no file exists.
  // The next Step writes it.
  Step(2);
  EXPECT_TRUE(engine::Render::screenshotPending());
  EXPECT_FALSE(std::filesystem::exists(path));
  Step();
  EXPECT_FALSE(engine::Render::screenshotPending());
  SDL_Surface* png = IMG_Load(path.c_str());
  ASSERT_NE(png, nullptr);
  EXPECT_EQ(png->w, 1280);
  EXPECT_EQ(png->h, 720);
  // The surface from IMG_Load belongs to the caller.
  SDL_FreeSurface(png);
}

// The software renderer draws a colour that has held for a while from a copy with
// the colour in its pixels: what it shows must not change when it switches.
TEST_F(RenderTest, AColourThatHoldsLooksTheSameOnceDrawnFromATintedCopy) {
  camera_->SetBackgroundColor({0.2f, 0.4f, 0.6f, 1.0f});
  constexpr int kSize = 64;  // drawn at its own size: 72 pixels per unit on screen
  std::vector<uint32_t> pixels(kSize * kSize);
  for (uint32_t y = 0; y < kSize; ++y)
    for (uint32_t x = 0; x < kSize; ++x)
      pixels[y * kSize + x] = (x * 4) << 24 | (y * 4) << 16 | (255 - x * 3) << 8 | ((x * y) & 0xff);
  auto sprite = engine::Sprite::Create(engine::Texture::FromPixels(kSize, kSize, pixels.data()),
                                       engine::Sprite::Options{.pixelsPerUnit = 72.0f});
  auto& held = Put(sprite, {-3, 0, 0});
  held.SetColor({0.8f, 0.5f, 0.3f, 0.7f});
  auto& fading = Put(sprite, {3, 0, 0});

  auto capture = [](SDL_Surface* s) {
    std::vector<uint32_t> copy(static_cast<size_t>(s->w * s->h));
    for (int row = 0; row < s->h; ++row)
      std::memcpy(&copy[static_cast<size_t>(row * s->w)], static_cast<const uint8_t*>(s->pixels) + row * s->pitch,
                  static_cast<size_t>(s->w) * 4);
    return copy;
  };
  const std::vector<uint32_t> modulated = capture(DrawOffscreen());
  int resamples = 0;
  for (int frame = 1; frame <= 2 * static_cast<int>(engine::Texture::kSteadyFrames); ++frame) {
    fading.SetColor(Color::White().WithAlpha(1.0f - 0.01f * static_cast<float>(frame)));  // a new colour each frame
    DrawOffscreen();
    resamples += engine::Render::lastFrameCounters().resamples;
  }
  EXPECT_EQ(resamples, 1);  // the held colour's copy, made once; none for the fade
  fading.SetColor(Color::White());
  const std::vector<uint32_t> tinted = capture(DrawOffscreen());
  EXPECT_EQ(engine::Render::lastFrameCounters().resamples, 0);
  ASSERT_EQ(tinted.size(), modulated.size());
  int differing = 0;
  for (size_t i = 0; i < tinted.size(); ++i) {
    for (int shift = 0; shift < 24; shift += 8) {  // the colours; the target's own alpha is never shown
      const int a = static_cast<int>((modulated[i] >> shift) & 0xff), b = static_cast<int>((tinted[i] >> shift) & 0xff);
      if (std::abs(a - b) > 2) ++differing;  // SDL blends plain pixels with its own rounding
    }
  }
  EXPECT_EQ(differing, 0);
}

// A sprite far larger than the screen (zoomed in, a slice stretched far) is still
// drawn, and no copy of it at that size is ever made.
TEST_F(RenderTest, ASpriteFarLargerThanTheScreenIsDrawnWithoutACopyAtItsSize) {
  for (float scale : {70.0f, 3000.0f}) {  // 5,040 and 1,728,000 pixels wide
    SCOPED_TRACE(scale);
    auto& giant = Put(Solid(kRed), {0.3f, 0.2f, 0});
    giant.transform().SetLocalScale({scale, scale, 1});
    int resamples = 0;
    SDL_Surface* s = nullptr;
    for (int frame = 0; frame < 2 * static_cast<int>(engine::Texture::kSteadyFrames); ++frame) {
      s = DrawOffscreen();
      resamples += engine::Render::lastFrameCounters().resamples;
    }
    EXPECT_EQ(resamples, 0);
    EXPECT_EQ(At(s, {0, 0}), kRed);
    EXPECT_EQ(At(s, {-8, -4}), kRed);
    engine::Destroy(giant.gameObject());
    Step();
  }
}

TEST_F(RenderTest, TheSpriteLibraryLoadsGeneratedSpritesWithTheirManifest) {
  auto panel = engine::Sprites::Load("sprites/ui/panel.png");
  ASSERT_NE(panel, nullptr);
  EXPECT_TRUE(panel->hasBorder());
  // Compares pointers, not content: a second load must hand back the same sprite object.
  EXPECT_EQ(engine::Sprites::Load("sprites/ui/panel.png"), panel);  // read once
  // A missing file gives null and an error line with its path, so callers have to check the
  // result.
  EXPECT_EQ(engine::Sprites::Load("sprites/none/missing.png"), nullptr);
  EXPECT_TRUE(log().Contains(engine::LogLevel::Error, "sprites/none/missing.png"));
}

// A sprite that cannot be used is reported once and not read again, and the size
// an image states is weighed before any pixel is decoded.
TEST_F(RenderTest, ABrokenSpriteIsReportedOnceAndAHugeOneIsNeverDecoded) {
  std::string png;
  ASSERT_TRUE(engine::ReadWholeFile(engine::AssetDirectory::PathOf("sprites/ui/panel.png"), png));
  test::TempDirectory assets;
  std::filesystem::create_directory(assets.PathOf("sprites"));
  std::string huge = png;
  for (size_t at : {16u, 20u}) huge.replace(at, 4, std::string("\x00\x00\x75\x30", 4));  // 30000
  ASSERT_TRUE(engine::WriteFileAtomically(assets.PathOf("sprites/huge.png"), huge).ok);
  ASSERT_TRUE(engine::WriteFileAtomically(assets.PathOf("sprites/text.png"), std::string_view("not an image")).ok);
  std::filesystem::create_directory(assets.PathOf("sprites/folder.png"));

  std::string error;
  EXPECT_EQ(engine::Texture::Load(assets.PathOf("sprites/huge.png"), &error), nullptr);
  EXPECT_NE(error.find("30000x30000 pixels; at most 4096"), std::string::npos) << error;

  engine::Sprites::Clear();
  engine::AssetDirectory::SetOverride(assets.path());
  for (int use = 0; use < 3; ++use)
    for (const char* name : {"sprites/huge.png", "sprites/text.png", "sprites/folder.png"})
      EXPECT_EQ(engine::Sprites::Load(name), nullptr) << name;
  engine::AssetDirectory::SetOverride("");
  engine::Sprites::Clear();
  EXPECT_EQ(log().Count(engine::LogLevel::Error), 3);
  EXPECT_TRUE(log().Contains(engine::LogLevel::Error, "'sprites/text.png': '"));
  EXPECT_TRUE(log().Contains(engine::LogLevel::Error, "not a PNG image"));
  EXPECT_TRUE(log().Contains(engine::LogLevel::Error, "is a directory"));
}

}  // namespace
