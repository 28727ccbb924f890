// Rect transforms, canvas scaling, layout groups and scroll views.

#include <functional>
#include <vector>

#include "engine/core/objects.h"
#include "engine/input/input.h"
#include "engine/render/screen.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/scrollbar.h"
#include "engine/ui/text/text.h"
#include "engine/ui/ui_system.h"
#include "tests/support/ui_fixture.h"

namespace {

using engine::Vector2;
using engine::Vector3;

// Places rectangles under a canvas and compares their sizes and positions with sums worked out by
// hand. The y axis points up, and the canvas's bottom-left corner is (0, 0). Rectangle properties
// are read straight after they are set, while results that depend on a layout group, a resized
// parent or the canvas scale are read after UI::LayoutNow. The scroll test also sends pointer
// input and runs frames to drag the content.
class UiLayoutTest : public test::UiTest {
 protected:
  UiLayoutTest() : canvas_(MakeCanvas()) {}
  engine::Canvas& canvas_;
};

// Checks each axis separately, so a failure shows which coordinate is off. It is reported at these
// lines, not at the caller's.
void ExpectNear(Vector2 actual, Vector2 expected) {
  EXPECT_NEAR(actual.x, expected.x, 1e-3f);
  EXPECT_NEAR(actual.y, expected.y, 1e-3f);
}

TEST_F(UiLayoutTest, AnchorsPivotAndSizePlaceTheRectangle) {
  auto& panel = MakeRect(canvas_.transform(), "Panel", {640, 360}, {400, 200});
  struct Case {
    // These five are the inputs; size and worldCentre below are the expected results.
    Vector2 anchorMin, anchorMax, pivot, anchored, delta;
    Vector2 size, worldCentre;
  };
  // The panel spans x 440..840 and y 260..460. The corner case starts at (840, 460), goes 10
  // inwards and then half its size, giving (780, 425). The size delta is added to the span between
  // the anchors: -40 on the stretched case gives 400 - 40 = 360 by 200 - 40 = 160, while a point
  // anchor spans 0 and leaves the delta as the size.
  const Case cases[] = {
      // Centred point anchor.
      {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 50}, {100, 50}, {640, 360}},
      // Top-right corner, pivot at its own top-right.
      {{1, 1}, {1, 1}, {1, 1}, {-10, -10}, {100, 50}, {100, 50}, {640 + 200 - 10 - 50, 360 + 100 - 10 - 25}},
      // Stretched over the parent with a 20-unit margin.
      {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-40, -40}, {360, 160}, {640, 360}},
      // Stretched along the bottom edge.
      {{0, 0}, {1, 0}, {0.5f, 0}, {0, 5}, {0, 30}, {400, 30}, {640, 360 - 100 + 5 + 15}},
  };
  for (const Case& c : cases) {
    // A new child for each case, so no setting carries over from the one before.
    auto& child = MakeRect(panel.transform(), "Child", {0, 0}, {10, 10});
    child.SetAnchors(c.anchorMin, c.anchorMax);
    child.SetPivot(c.pivot);
    child.SetSizeDelta(c.delta);
    child.SetAnchoredPosition(c.anchored);
    ExpectNear(child.size(), c.size);
    engine::Rect r = child.rect();
    // rect() is measured from the pivot, so its centre is the transform's own position only for a
    // centred pivot. With the pivot at the top right the centre is (-50, -25).
    Vector3 centre = child.transform().TransformPoint(Vector3(r.center(), 0.0f));
    ExpectNear(Vector2(centre), c.worldCentre);
    ExpectNear(child.anchoredPosition(), c.anchored);
  }
}

TEST_F(UiLayoutTest, APositionSetOnTheTransformReadsBackAsTheAnchoredPosition) {
  auto& panel = MakeRect(canvas_.transform(), "Panel", {640, 360}, {400, 200});
  auto& child = MakeRect(panel.transform(), "Child", {0, 0}, {10, 10});
  child.SetAnchors({0, 0}, {0, 0});
  child.SetAnchoredPosition({30, 40});
  child.transform().SetPosition({640, 400, 0});  // what a move tween on the transform does
  // The anchor is the panel's bottom-left corner at (440, 260), so (640, 400) lies (200, 140) away
  // from it.
  ExpectNear(child.anchoredPosition(), {200, 140});
  // The parent growing keeps the anchored position: the child follows its corner.
  panel.SetSizeDelta({600, 200});
  engine::UI::LayoutNow();
  ExpectNear(child.anchoredPosition(), {200, 140});
  // The panel is now 600 wide and its left edge has moved from 440 to 340, which takes the child
  // from x = 640 to 540.
  ExpectNear(Vector2(child.transform().position()), {640 - 300 + 200, 360 - 100 + 140});
  // Bad values change nothing.
  child.SetAnchoredPosition({NAN, 1});
  child.SetSizeDelta({INFINITY, 1});
  // One bad component rejects the whole value: the valid 1 beside it is not taken over either.
  ExpectNear(child.anchoredPosition(), {200, 140});
  ExpectNear(child.sizeDelta(), {10, 10});
}

TEST_F(UiLayoutTest, ReferenceResolutionScalingAndScreenPointsToLocalPoints) {
  canvas_.SetScaleMode(engine::CanvasScaleMode::ScaleWithScreenSize);
  canvas_.SetReferenceResolution({1920, 1080});
  canvas_.SetMatchWidthOrHeight(0.5f);
  // 720 / 1080 is the same ratio as 1280 / 1920, so the match setting makes no difference yet.
  EXPECT_NEAR(canvas_.scaleFactor(), 1280.0f / 1920.0f, 1e-4f);
  canvas_.SetReferenceResolution({1280, 1440});  // width matches at 1, height at 0.5: the blend is 1/sqrt(2)
  // The blend is a geometric mean, sqrt(1 × 0.5) = 0.7071; a plain average would give 0.75.
  EXPECT_NEAR(canvas_.scaleFactor(), 0.70711f, 1e-4f);
  engine::UI::LayoutNow();
  auto* root = canvas_.gameObject().GetComponent<engine::RectTransform>();
  // The root is measured in reference units, so it grows as the scale shrinks: about 1810 × 1018
  // here.
  ExpectNear(root->size(), Vector2(1280, 720) / canvas_.scaleFactor());

  auto& box = MakeRect(canvas_.transform(), "Box", {0, 0}, {100, 100});
  box.SetAnchors({0, 0}, {0, 0});
  box.SetPivot({0, 0});
  box.SetAnchoredPosition({100, 100});  // reference units: at (70.7, 70.7) pixels
  box.transform().SetLocalEulerAngles({0, 0, 90});
  engine::UI::LayoutNow();
  Vector2 local;
  // The point is 10 pixels above the pivot, which is 10 / 0.70711 = 14.14 reference units.
  ASSERT_TRUE(box.ScreenPointToLocalPoint({70.711f, 70.711f + 10.0f}, nullptr, local));
  ExpectNear(local, {10.0f / 0.70711f, 0.0f});  // rotated a quarter turn: screen up is local +x
  box.transform().SetLocalScale({0, 1, 1});
  // A zero scale flattens the x axis, so no single local point matches a screen point and the call
  // must report failure.
  EXPECT_FALSE(box.ScreenPointToLocalPoint({0, 0}, nullptr, local));
}

TEST_F(UiLayoutTest, LayoutGroupsPlaceTheirChildrenAndFitTheirContent) {
  auto& row = MakeRect(canvas_.transform(), "Row", {640, 360}, {500, 100});
  auto& group = row.gameObject().AddComponent<engine::HorizontalLayoutGroup>();
  // The first two values are the horizontal ones: 500 - 20 leaves the 480 used below.
  group.padding = {10, 10, 5, 5};
  group.spacing = 20;
  group.childAlignment = engine::TextAnchor::MiddleCenter;
  for (int i = 0; i < 3; ++i) MakeRect(row.transform(), "Cell", {0, 0}, {100, 50});
  // An inactive child must take no space. Counted as a fourth cell it would leave only 10 free on
  // each side and move the first centre from 520 to 460.
  MakeRect(row.transform(), "Hidden", {0, 0}, {100, 50}).gameObject().SetActive(false);
  engine::UI::LayoutNow();
  // 3 cells of 100 and 2 gaps of 20 = 340 of the 480 inside: 70 free on each side.
  for (int i = 0; i < 3; ++i) {
    auto& cell = *row.transform().GetChild(i).gameObject().GetComponent<engine::RectTransform>();
    Vector3 centre = cell.transform().TransformPoint(Vector3(cell.rect().center(), 0.0f));
    ExpectNear(Vector2(centre), {640 - 250 + 10 + 70 + 50 + 120.0f * static_cast<float>(i), 360});
  }

  auto& column = MakeRect(canvas_.transform(), "Column", {200, 600}, {300, 10});
  auto& vertical = column.gameObject().AddComponent<engine::VerticalLayoutGroup>();
  vertical.spacing = 4;
  // Overrides the lines' own width of 50: each one gets the column's full 300.
  vertical.controlChildWidth = vertical.childForceExpandWidth = true;
  // Lets the column grow from 10 to its content: five lines of 30 and four gaps of 4 make 166.
  vertical.fitHeight = true;
  for (int i = 0; i < 5; ++i) MakeRect(column.transform(), "Line", {0, 0}, {50, 30});
  engine::UI::LayoutNow();
  EXPECT_FLOAT_EQ(column.size().y, 5 * 30 + 4 * 4);
  EXPECT_FLOAT_EQ(column.transform().GetChild(3).gameObject().GetComponent<engine::RectTransform>()->size().x, 300);

  auto& grid = MakeRect(canvas_.transform(), "Grid", {640, 360}, {330, 10});
  auto& cells = grid.gameObject().AddComponent<engine::GridLayoutGroup>();
  cells.cellSize = {100, 80};
  cells.spacing = {10, 10};
  cells.fitHeight = true;
  for (int i = 0; i < 7; ++i) MakeRect(grid.transform(), "Item", {0, 0}, {1, 1});
  engine::UI::LayoutNow();
  // Three cells and two gaps take 320 of the 330; a fourth column would need 430.
  EXPECT_FLOAT_EQ(grid.size().y, 3 * 80 + 2 * 10);  // three columns fit in 330: rows of 3, 3, 1
  auto* last = grid.transform().GetChild(6).gameObject().GetComponent<engine::RectTransform>();
  EXPECT_FLOAT_EQ(last->size().x, 100);
}

// A row that counts its passes.
struct CountingRow : engine::HorizontalLayoutGroup {
  int arranged = 0;
  void Arrange() override {
    ++arranged;
    HorizontalLayoutGroup::Arrange();
  }
};

TEST_F(UiLayoutTest, TheLayoutRunsOnlyWhenSomethingItReadsChangedAndThenPlacesAsBefore) {
  auto& row = MakeRect(canvas_.transform(), "Row", {640, 360}, {600, 100});
  auto& group = row.gameObject().AddComponent<CountingRow>();
  group.spacing = 20;
  group.childAlignment = engine::TextAnchor::MiddleCenter;
  group.controlChildWidth = true;  // a text's cell is as wide as the text
  std::vector<engine::RectTransform*> cells;
  for (int i = 0; i < 3; ++i) cells.push_back(&MakeRect(row.transform(), "Cell", {0, 0}, {100, 50}));
  auto& label = MakeRect(row.transform(), "Label", {0, 0}, {10, 50}).gameObject().AddComponent<engine::Text>();
  label.SetText("1");
  // The centres of the row's active cells in order, as a fresh placement puts them.
  auto expected = [&] {
    std::vector<float> widths;
    for (int i = 0; i < row.transform().childCount(); ++i) {
      engine::GameObject& o = row.transform().GetChild(i).gameObject();
      if (!o.activeSelf()) continue;
      auto* text = o.GetComponent<engine::Text>();
      widths.push_back(text ? text->preferredSize().x : o.GetComponent<engine::RectTransform>()->size().x);
    }
    float total = 20.0f * static_cast<float>(widths.size() - 1);
    for (float w : widths) total += w;
    std::vector<float> centres;
    float x = 640 - 0.5f * total;
    for (float w : widths) centres.push_back(x + 0.5f * w), x += w + 20;
    return centres;
  };
  auto placed = [&] {
    std::vector<float> centres;
    for (int i = 0; i < row.transform().childCount(); ++i) {
      engine::GameObject& o = row.transform().GetChild(i).gameObject();
      if (!o.activeSelf()) continue;
      auto& rect = *o.GetComponent<engine::RectTransform>();
      centres.push_back(rect.transform().TransformPoint(Vector3(rect.rect().center(), 0.0f)).x);
    }
    return centres;
  };
  auto settle = [&] {
    for (int i = 0; i < 4; ++i) engine::UI::LayoutNow();
  };
  settle();
  struct Change {
    const char* name;
    std::function<void()> apply;
  };
  std::vector<Change> changes = {
      {"a cell resized", [&] { cells[0]->SetSizeDelta({140, 50}); }},
      {"a cell hidden", [&] { cells[1]->gameObject().SetActive(false); }},
      {"a cell shown", [&] { cells[1]->gameObject().SetActive(true); }},
      {"a cell moved on its transform", [&] { cells[2]->transform().SetLocalPosition({5, 5, 0}); }},
      {"a text rewritten", [&] { label.SetText("a longer text"); }},
      {"cells reordered", [&] { cells[0]->transform().SetAsLastSibling(); }},
      {"a cell removed", [&] { engine::Destroy(cells[2]->gameObject()); }},
  };
  for (const Change& change : changes) {
    SCOPED_TRACE(change.name);
    int before = group.arranged;
    Step(3);  // frames with nothing new lay nothing out
    EXPECT_EQ(group.arranged, before);
    change.apply();
    Step(2);  // a removal takes effect at the end of its frame
    EXPECT_GT(group.arranged, before);
    settle();
    std::vector<float> want = expected(), got = placed();
    ASSERT_EQ(got.size(), want.size());
    for (size_t i = 0; i < got.size(); ++i) EXPECT_NEAR(got[i], want[i], 1e-3f) << i;
  }
}

TEST_F(UiLayoutTest, AScrollViewKeepsItsContentInsideAndFollowsItsScrollBar) {
  auto& view = MakeRect(canvas_.transform(), "List", {640, 360}, {300, 100});
  view.gameObject().AddComponent<engine::Image>();  // what the pointer hits
  auto& scroll = view.gameObject().AddComponent<engine::ScrollRect>();
  scroll.vertical = false;
  auto& content = MakeRect(view.transform(), "Content", {0, 0}, {900, 100});
  // Anchored and pivoted at the left edge, the content is at its start when x is 0 and at its end
  // when x is 300 - 900 = -600.
  content.SetAnchors({0, 0.5f}, {0, 0.5f});
  content.SetPivot({0, 0.5f});
  content.SetAnchoredPosition({0, 0});
  scroll.SetContent(&content);

  auto& area = MakeRect(canvas_.transform(), "Bar", {640, 200}, {300, 20});
  auto& handle = MakeRect(area.transform(), "Handle", {0, 0}, {0, 0});
  auto& bar = area.gameObject().AddComponent<engine::Scrollbar>();
  bar.SetHandleRect(&handle);
  scroll.SetHorizontalScrollbar(&bar);
  engine::UI::LayoutNow();
  // The handle's share is the visible part of the content, 300 of 900.
  EXPECT_NEAR(bar.size(), 1.0f / 3.0f, 1e-4f);
  EXPECT_NEAR(scroll.horizontalNormalizedPosition(), 0.0f, 1e-4f);

  bar.SetValue(1.0f);  // the bar moves the content to its right end
  EXPECT_NEAR(content.anchoredPosition().x, -600.0f, 1e-3f);
  bar.SetValue(0.0f);
  EXPECT_NEAR(content.anchoredPosition().x, 0.0f, 1e-3f);
  // Values outside 0..1 must not leave the bar out of range.
  for (float bad : {-3.0f, 7.0f}) {
    bar.SetValue(bad);
    EXPECT_GE(bar.value(), 0.0f);
    EXPECT_LE(bar.value(), 1.0f);
  }

  // Dragging the content left by 150 pixels scrolls a quarter of the way; it stops at the end.
  bar.SetValue(0.0f);
  // The content can travel 600, so 150 pixels are 150 / 600 = 0.25. The press and each move get a
  // frame of their own.
  engine::Input::testing::PressPointer({640, 360});
  Step();
  engine::Input::testing::MovePointer({490, 360});
  Step();
  EXPECT_NEAR(scroll.horizontalNormalizedPosition(), 0.25f, 1e-3f);
  // The link works both ways: dragging the content updates the bar too.
  EXPECT_NEAR(bar.value(), 0.25f, 1e-3f);
  engine::Input::testing::MovePointer({-2000, 360});
  Step();
  engine::Input::testing::ReleasePointer({-2000, 360});
  Step();
  // Checked after the release, so content that was left beyond its end would fail here.
  EXPECT_NEAR(content.anchoredPosition().x, -600.0f, 1e-3f);
}

}  // namespace

TEST_F(UiLayoutTest, TheWheelMovesAScrollViewOnWithTheStepsAsADesktopListDoes) {
  struct Case {
    const char* name;
    bool horizontal;
    engine::Vector2 steps;
    engine::Vector2 moved;  // of the normalised position, per 40-unit step over 600 hidden
  };
  const float step = 40.0f / 600.0f;
  for (const Case& c : {Case{"down in a column", false, {0, -1}, {0, -step}},
                        Case{"up in a column", false, {0, 1}, {0, step}},
                        Case{"down in a row", true, {0, -1}, {step, 0}},
                        Case{"up in a row", true, {0, 1}, {-step, 0}},
                        Case{"right in a row", true, {1, 0}, {step, 0}}}) {
    SCOPED_TRACE(c.name);
    const engine::Vector2 viewSize = c.horizontal ? engine::Vector2(300, 100) : engine::Vector2(100, 300);
    auto& view = MakeRect(canvas_.transform(), "List", {640, 360}, viewSize);
    view.gameObject().AddComponent<engine::Image>();
    auto& scroll = view.gameObject().AddComponent<engine::ScrollRect>();
    scroll.horizontal = c.horizontal;
    scroll.vertical = !c.horizontal;
    auto& content = MakeRect(view.transform(), "Content", {0, 0}, c.horizontal ? engine::Vector2(900, 100)
                                                                                 : engine::Vector2(100, 900));
    scroll.SetContent(&content);
    // A button over the list takes the pointer; the wheel still reaches the list.
    int clicks = 0;
    MakeButton(view.transform(), "Item", {0, 0}, {80, 80}, &clicks);
    engine::UI::LayoutNow();
    const int axis = c.horizontal ? 0 : 1;
    engine::Vector2 middle = scroll.normalizedPosition();
    middle[axis] = 0.5f;
    scroll.SetNormalizedPosition(middle);
    engine::UI::testing::Scroll({640, 360}, c.steps);
    Step();
    EXPECT_NEAR(scroll.normalizedPosition()[axis], 0.5f + c.moved[axis], 1e-3f);
    engine::Destroy(view.gameObject());
    Step();
  }
}
