// Canvases in camera and world space, and labels that are shaped only when they change.

#include "engine/render/camera.h"
#include "engine/render/render_system.h"
#include "engine/ui/ui_system.h"
#include "tests/support/ui_fixture.h"

namespace {

using engine::Vector2;
using engine::Vector3;

class UiCanvasTest : public test::UiTest {
 protected:
  UiCanvasTest() {
    auto& o = engine::CreateGameObject("Main Camera");
    o.SetTag("MainCamera");
    camera_ = &o.AddComponent<engine::Camera>();
    camera_->SetOrthographicSize(10.0f);  // 36 pixels per unit
    camera_->transform().SetPosition({50, 20, -10});
  }
  engine::Camera* camera_;
};

TEST_F(UiCanvasTest, ACameraCanvasCoversTheScreenThroughItsCamera) {
  auto& root = engine::CreateGameObject("Hud");
  root.AddComponent<engine::RectTransform>();
  auto& canvas = root.AddComponent<engine::Canvas>();
  canvas.SetRenderMode(engine::CanvasRenderMode::ScreenSpaceCamera);
  canvas.SetWorldCamera(camera_);
  canvas.SetScaleMode(engine::CanvasScaleMode::ScaleWithScreenSize);
  canvas.SetReferenceResolution({640, 360});  // scale factor 2
  int clicks = 0;
  auto& button = MakeButton(root.transform(), "Boost", {0, 0}, {50, 50}, &clicks);
  button.gameObject().GetComponent<engine::RectTransform>()->SetAnchoredPosition({-270, -130});  // bottom-left corner
  engine::UI::LayoutNow();
  // 50 × 50 reference units around (−270, −130) from the centre: pixels 50..150 each way.
  Click({60, 140});
  EXPECT_EQ(clicks, 1);
  Click({170, 100});
  EXPECT_EQ(clicks, 1);
  // The element's world position is in front of the camera, and converts back to its screen point.
  Vector2 screen = engine::RectTransform::WorldToScreenPoint(canvas.eventCamera(), button.transform().position());
  EXPECT_NEAR(screen.x, 100.0f, 0.01f);
  EXPECT_NEAR(screen.y, 100.0f, 0.01f);
  // It follows the camera.
  camera_->transform().SetPosition({-30, 0, -10});
  Step();
  Click({60, 140});
  EXPECT_EQ(clicks, 2);
}

TEST_F(UiCanvasTest, AWorldCanvasLabelFloatsWithItsObject) {
  auto& root = engine::CreateGameObject("Labels");
  root.AddComponent<engine::RectTransform>().SetSizeDelta({0, 0});
  auto& canvas = root.AddComponent<engine::Canvas>();
  canvas.SetRenderMode(engine::CanvasRenderMode::WorldSpace);
  root.transform().SetLocalScale(Vector3(0.02f));  // 50 canvas units per world unit
  auto& rect = MakeRect(root.transform(), "Bot-7_Nickname", {0, 0}, {200, 40});
  auto& label = rect.gameObject().AddComponent<engine::Text>();
  label.SetText("Kraken");
  label.SetFontSize(30);
  rect.transform().SetPosition({52, 22, 0});  // 2 units right of and above the camera's centre
  SDL_Surface* s = DrawOffscreen();
  // Drawn at 36 × 0.02 = 0.72 pixels per canvas unit: a 30-unit font is 22 pixels.
  EXPECT_EQ(label.layout().pixelSize, 22);
  int ink = 0;
  for (int y = 360 + 72 - 14; y < 360 + 72 + 14; ++y)
    for (int x = 640 + 72 - 72; x < 640 + 72 + 72; ++x)
      if ((PixelAt(s, x, y) & 0xffffff) != 0) ++ink;
  EXPECT_GT(ink, 100);
}

TEST_F(UiCanvasTest, ALabelIsShapedOnlyWhenItsTextChanges) {
  auto& canvas = MakeCanvas();
  auto& label = MakeRect(canvas.transform(), "Score", {640, 360}, {300, 60}).gameObject().AddComponent<engine::Text>();
  label.SetText("امتیاز 120");
  engine::Render::UseOffscreenTarget(kWidth, kHeight);
  for (int i = 0; i < 5; ++i) engine::Render::DrawFrame();
  EXPECT_EQ(label.timesShaped(), 1);
  label.SetText("امتیاز 120");  // the same text again
  label.SetColor(engine::Color::FromHex(0xff0000));  // a colour is no reason to shape
  engine::Render::DrawFrame();
  EXPECT_EQ(label.timesShaped(), 1);
  label.SetText("امتیاز 121");
  engine::Render::DrawFrame();
  engine::Render::DrawFrame();
  EXPECT_EQ(label.timesShaped(), 2);
}

}  // namespace

TEST_F(UiCanvasTest, ALabelThatShrinksToFitDrawsSmallerThenCutsButKeepsItsText) {
  auto& canvas = MakeCanvas();
  auto& rect = MakeRect(canvas.transform(), "Name", {640, 360}, {200, 60});
  auto& label = rect.gameObject().AddComponent<engine::Text>();
  label.SetFontSize(30);
  label.SetShrinkToFit(15);
  engine::Render::UseOffscreenTarget(kWidth, kHeight);
  struct Case {
    const char* text;
    bool smaller, cut;
  };
  for (Case c : {Case{"Short", false, false}, Case{"Rather longer name", true, false},
                 Case{"A name far too long for this little label", true, true},
                 Case{"نام بسیار بسیار طولانی برای این برچسب کوچک", true, true}}) {
    SCOPED_TRACE(c.text);
    label.SetText(c.text);
    engine::Render::DrawFrame();
    const engine::TextLayout& drawn = label.layout();
    EXPECT_LE(drawn.width, 200);
    EXPECT_LE(label.drawnRect().width, 200.0f);
    EXPECT_EQ(drawn.pixelSize < 30, c.smaller);
    EXPECT_GE(drawn.pixelSize, 15);
    std::string shown;
    for (const engine::TextLine& line : drawn.lines)
      for (const engine::GlyphRun& run : line.runs) shown += run.text;
    EXPECT_EQ(shown.find("\u2026") != std::string::npos, c.cut) << shown;
    EXPECT_EQ(label.text(), c.text);
  }
  // Off, the same text runs past the rectangle.
  label.SetShrinkToFit(0);
  engine::Render::DrawFrame();
  EXPECT_GT(label.layout().width, 200);
  EXPECT_EQ(label.layout().pixelSize, 30);
}
