// The visual check: a small UI scene drawn offscreen with the software renderer,
// checked pixel by pixel where it matters. To look at it yourself:
//   SNAKE_UI_CHECK_PNG=/tmp/ui.png build/default/tests/test_engine --gtest_filter='UiVisual*'

#include <SDL2/SDL_image.h>

#include <cstdlib>

#include "engine/render/camera.h"
#include "engine/render/sprite_library.h"
#include "engine/render/sprite_renderer.h"
#include "tests/support/ui_fixture.h"

namespace {

using engine::Color;
using engine::Vector2;

// Builds one scene of a panel with pictures, labels, bars and a button over a tiled floor, draws
// it into a surface and samples single pixels. The fixture's constructor does all of this, so
// every test gets a freshly built and drawn scene. Difference turns each comparison into one
// number: a small bound says that a pixel has a colour, a large one that it does not. Positions
// inside the panel are relative to its centre at (640, 360), and pixel rows are counted upwards
// from the bottom.
constexpr uint32_t kPanel = 0xf4f6fb, kInk = 0x24305e, kTrack = 0xdfe3ea, kGold = 0xffb020, kGreen = 0x2fbf71;

// The largest gap among the three colour channels; the top byte is ignored. White against kPanel
// gives gaps of 11, 9 and 4, so 11.
int Difference(uint32_t pixel, uint32_t rgb) {
  int d = 0;
  // The casts to int come before the subtraction, because an unsigned difference would wrap around
  // when the pixel is the darker one.
  for (int shift : {0, 8, 16}) d = std::max(d, std::abs(static_cast<int>((pixel >> shift) & 0xff) - static_cast<int>((rgb >> shift) & 0xff)));
  return d;
}

class UiVisualTest : public test::UiTest {
 protected:
  UiVisualTest() {
    auto& cam = engine::CreateGameObject("Main Camera");
    cam.SetTag("MainCamera");
    cam.AddComponent<engine::Camera>().SetOrthographicSize(6.0f);
    auto& floor = engine::CreateGameObject("Floor").AddComponent<engine::SpriteRenderer>();
    floor.SetSprite(engine::Sprites::Load("sprites/floors/floor_1.png"));
    floor.SetDrawMode(engine::SpriteDrawMode::Tiled);
    // The camera shows 12 units from bottom to top and about 21 across, so the floor reaches past
    // every edge of the picture.
    floor.SetSize({40, 24});

    engine::Transform& root = MakeCanvas().transform();
    auto& panel = MakeImage(root, "Panel", {640, 360}, {760, 460}, Color::FromHex(kPanel));
    panel.SetSprite(engine::Sprites::Load("sprites/ui/panel.png"));
    panel.SetType(engine::ImageType::Sliced);
    panel_ = &panel;

    auto& avatar = MakeImage(panel.transform(), "Avatar", {-290, 150}, {110, 110});
    avatar.SetSprite(engine::Sprites::Load("sprites/avatars/avatar_3.png"));

    title_ = &MakeRect(panel.transform(), "Title", {60, 150}, {560, 80}).gameObject().AddComponent<engine::Text>();
    // Mixes Persian words, a number and Latin words on purpose: the test on reading direction
    // looks for these runs.
    title_->SetText("برنده شدی! 1250 سکه در Snake Arena");
    title_->SetFontSize(34);
    title_->SetColor(Color::FromHex(kInk));
    title_->SetAlignment(engine::TextAnchor::MiddleRight);

    auto& coin = MakeImage(panel.transform(), "Coin", {-280, 30}, {64, 64});
    coin.SetSprite(engine::Sprites::Load("sprites/ui/coin.png"));
    auto& amount = MakeRect(panel.transform(), "Amount", {-160, 30}, {160, 64}).gameObject().AddComponent<engine::Text>();
    amount.SetText("250");
    amount.SetFontSize(40);
    amount.SetColor(Color::FromHex(kInk));
    amount.SetAlignment(engine::TextAnchor::MiddleLeft);

    auto& dial = MakeImage(panel.transform(), "Dial", {250, 30}, {110, 110}, Color::FromHex(kTrack));
    dial.SetSprite(engine::Sprites::Load("sprites/ui/progress_ring.png"));
    // Same sprite and size as the dial beneath it, so the track colour shows through in the 30 %
    // that is not filled.
    auto& ring = MakeImage(dial.transform(), "Timer", {0, 0}, {110, 110}, Color::FromHex(0x4d7cff));
    ring.SetSprite(engine::Sprites::Load("sprites/ui/progress_ring.png"));
    ring.SetType(engine::ImageType::Filled);
    ring.SetFillMethod(engine::FillMethod::Radial360);
    ring.SetFillOrigin(engine::FillOrigin::Top);
    ring.SetFillAmount(0.7f);

    auto& track = MakeImage(panel.transform(), "Bar", {0, -70}, {600, 32}, Color::FromHex(kTrack));
    track.SetSprite(engine::Sprites::Load("sprites/ui/bar.png"));
    track.SetType(engine::ImageType::Sliced);
    fill_ = &MakeImage(track.transform(), "Fill", {0, 0}, {600, 32}, Color::FromHex(kGold));
    fill_->SetSprite(engine::Sprites::Load("sprites/ui/bar_fill.png"));
    fill_->SetType(engine::ImageType::Filled);
    // The fill is as large as its track. The amount alone decides where it ends, and the rest
    // shows the track.
    fill_->SetFillAmount(0.65f);

    auto& button = MakeButton(panel.transform(), "Play", {0, -160}, {300, 90}, nullptr);
    button.targetGraphic()->SetColor(Color::FromHex(kGreen));
    // The cast is unchecked and relies on MakeButton using an Image as the button's target
    // graphic.
    static_cast<engine::Image*>(button.targetGraphic())->SetSprite(engine::Sprites::Load("sprites/ui/button.png"));
    static_cast<engine::Image*>(button.targetGraphic())->SetType(engine::ImageType::Sliced);
    auto& label = MakeRect(button.transform(), "Label", {0, 4}, {280, 70}).gameObject().AddComponent<engine::Text>();
    label.SetText("شروع بازی");
    label.SetFontSize(36);
    Step();  // one frame: layout and the buttons' tint settle
    surface_ = DrawOffscreen();
    // Runs for each test, so with the variable set every test writes the same picture to the same
    // path.
    if (const char* path = std::getenv("SNAKE_UI_CHECK_PNG")) IMG_SavePNG(surface_, path);
  }

  engine::Image* panel_;
  engine::Image* fill_;
  engine::Text* title_;
  SDL_Surface* surface_;
};

TEST_F(UiVisualTest, ThePanelIsDrawnInItsColourWhereNothingCoversIt) {
  // The points lie in gaps between the elements. (640, 258), for example, is between the button's
  // top at 245 and the bar's bottom at 274. A bound of 3 leaves room for rounding in the blending.
  for (Vector2 p : {Vector2{300, 190}, Vector2{980, 190}, Vector2{640, 258}, Vector2{960, 560}, Vector2{300, 480}})
    EXPECT_LE(Difference(PixelAt(surface_, static_cast<int>(p.x), static_cast<int>(p.y)), kPanel), 3)
        << p.x << "," << p.y;
  // Outside the panel the floor shows, not the panel.
  EXPECT_GT(Difference(PixelAt(surface_, 200, 360), kPanel), 40);
  EXPECT_GT(Difference(PixelAt(surface_, 640, 110), kPanel), 40);
}

TEST_F(UiVisualTest, TheLabelsTextIsInsideItsRectangleAndReadsRightToLeft) {
  // The title's rectangle: centre (700, 510), 560 × 80.
  int inkInside = 0, inkLeftHalf = 0, inkRightHalf = 0;
  for (int y = 470; y < 550; ++y)
    for (int x = 420; x < 980; ++x)
      if (Difference(PixelAt(surface_, x, y), kPanel) > 60) {
        ++inkInside;
        (x < 700 ? inkLeftHalf : inkRightHalf) += 1;
      }
  EXPECT_GT(inkInside, 1500);
  // Ink in both halves shows that the line stretches across the rectangle and is not bunched at
  // one side.
  EXPECT_GT(inkLeftHalf, 300);
  EXPECT_GT(inkRightHalf, 300);
  // Just above and below it (still on the panel) there is no ink.
  for (int y : {465, 556})
    for (int x = 420; x < 980; ++x) EXPECT_LE(Difference(PixelAt(surface_, x, y), kPanel), 3) << x << "," << y;
  // Drawn as runs: the Persian words right to left, the number and the Latin words left to right.
  bool number = false, latin = false;
  // at() throws if the layout has no line, so an empty title fails the test here.
  for (const engine::GlyphRun& run : title_->layout().lines.at(0).runs) {
    // Needs a run that is exactly the number; if it were merged with its neighbours, the flag
    // would stay false.
    if (run.text == "1250") number = !run.rightToLeft;
    if (run.text.find("Snake") != std::string::npos) latin = !run.rightToLeft && run.script == "Latn";
  }
  EXPECT_TRUE(number);
  EXPECT_TRUE(latin);
  // The line as a whole runs right to left, even though it contains runs that go the other way.
  EXPECT_TRUE(title_->layout().lines[0].rightToLeft);
}

TEST_F(UiVisualTest, TheFillEndsWhereItsAmountSays) {
  // The bar spans x 340..940 at y 290; 65 % is x = 730.
  const int y = 290;
  // Stays at -1 if no gold is found, which fails the check below.
  int lastGold = -1;
  for (int x = 340; x < 940; ++x)
    if (Difference(PixelAt(surface_, x, y), kGold) <= 3) lastGold = x;
  // 65 % of 600 is 390, so pixels 340 to 729 are filled. The tolerance of one allows for a blended
  // pixel at the edge, which would not count as gold.
  EXPECT_NEAR(lastGold, 729, 1);
  EXPECT_LE(Difference(PixelAt(surface_, 400, y), kGold), 3);
  EXPECT_LE(Difference(PixelAt(surface_, 800, y), kTrack), 3);
  // The button's face takes its colour exactly.
  EXPECT_LE(Difference(PixelAt(surface_, 520, 205), kGreen), 3);
}

}  // namespace
