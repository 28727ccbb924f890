#include "engine/ui/layout_group.h"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_registry.h"

namespace engine {
namespace {

// Alignment of a block within free space: 0, 0.5 or 1 along x (columns) and y (rows).
float AlignX(TextAnchor a) { return 0.5f * static_cast<float>(static_cast<int>(a) % 3); }
// Both rely on the anchors being numbered in rows of three: value 5 gives x = 5 % 3 = 2, so 1, and
// y = 5 / 3 = 1, so 0.5.
float AlignY(TextAnchor a) { return 0.5f * static_cast<float>(static_cast<int>(a) / 3); }

// A disabled component counts as absent.
template <class T>
T* Enabled(const GameObject& o) {
  T* c = o.GetComponent<T>();
  return c && c->enabled() ? c : nullptr;
}

}  // namespace

void LayoutElement::OnEnable() { detail::MarkLayoutChanged(); }
void LayoutElement::OnDisable() { detail::MarkLayoutChanged(); }
void LayoutGroup::OnEnable() { detail::MarkLayoutChanged(); }
void LayoutGroup::OnDisable() { detail::MarkLayoutChanged(); }

// Later sources override earlier ones, the element per axis. A text measuring 80x20 whose element
// prefers a width of 120 and has no wish for the height gives 120x20.
Vector2 LayoutGroup::PreferredSizeOf(const RectTransform& child) {
  const GameObject& o = child.gameObject();
  Vector2 size = child.size();
  if (auto* group = Enabled<LayoutGroup>(o)) size = group->PreferredSize();
  else if (auto* text = Enabled<Text>(o)) size = text->preferredSize();
  if (auto* element = Enabled<LayoutElement>(o)) {
    if (element->preferredWidth >= 0.0f) size.x = element->preferredWidth;
    if (element->preferredHeight >= 0.0f) size.y = element->preferredHeight;
  }
  return size;
}

// Keeps the order of the transform's children, which becomes the order of placement.
void LayoutGroup::Children(std::vector<RectTransform*>& out) const {
  out.clear();
  for (Transform* t : transform().children()) {
    GameObject& o = t->gameObject();
    if (!o.activeSelf()) continue;
    auto* rect = o.GetComponent<RectTransform>();
    if (!rect) continue;
    if (auto* element = Enabled<LayoutElement>(o); element && element->ignoreLayout) continue;
    out.push_back(rect);
  }
}

void LayoutGroup::Place(RectTransform& child, Vector2 topLeft, Vector2 size) {
  // With both anchors on the same point, the size delta is the size itself and doesn't change with
  // the parent's.
  child.SetAnchors({0.0f, 1.0f}, {0.0f, 1.0f});
  child.SetSizeDelta(size);
  Vector2 pivot = child.pivot();
  // Turns y down into y up and moves from the corner to the pivot: top-left (10, 20), size (100,
  // 40) and a centred pivot give (60, -40).
  child.SetAnchoredPosition({topLeft.x + pivot.x * size.x, -topLeft.y - (1.0f - pivot.y) * size.y});
}

void LayoutGroup::Fit(Vector2 preferred) {
  auto* self = gameObject().GetComponent<RectTransform>();
  if (!self || (!fitWidth && !fitHeight)) return;
  Vector2 size = self->size();
  if (fitWidth) size.x = preferred.x;
  if (fitHeight) size.y = preferred.y;
  // Leaves the rectangle untouched when the size already fits, as this runs every frame.
  if (size != self->size()) self->SetSize(size);
}

// --- Rows and columns -------------------------------------------------------------

Vector2 LinearLayoutGroup::PreferredSize() const {
  Children(children_);
  // Axis indices, 0 for x and 1 for y, let the same code serve rows and columns.
  const int main = horizontal_ ? 0 : 1, cross = 1 - main;
  Vector2 result(0.0f);
  for (RectTransform* child : children_) {
    Vector2 preferred = PreferredSizeOf(*child);
    Vector2 current = child->size();
    bool controlMain = horizontal_ ? controlChildWidth : controlChildHeight;
    bool controlCross = horizontal_ ? controlChildHeight : controlChildWidth;
    // Sizes add up along the group and the largest counts across it: 50x20 and 70x30 in a row with
    // spacing 10 need 130x30 before padding.
    result[main] += controlMain ? preferred[main] : current[main];
    result[cross] = std::max(result[cross], controlCross ? preferred[cross] : current[cross]);
  }
  if (children_.size() > 1) result[main] += spacing * static_cast<float>(children_.size() - 1);
  result += Vector2(padding.left + padding.right, padding.top + padding.bottom);
  return result;
}

void LinearLayoutGroup::Arrange() {
  auto* self = gameObject().GetComponent<RectTransform>();
  if (!self) return;
  // Must run before the area is read below, since fitting may change the group's size.
  Fit(PreferredSize());  // also collects the children
  const int main = horizontal_ ? 0 : 1, cross = 1 - main;
  const bool controlMain = horizontal_ ? controlChildWidth : controlChildHeight;
  const bool controlCross = horizontal_ ? controlChildHeight : controlChildWidth;
  // Stretching writes the child's size, so it takes effect only on an axis the group controls.
  const bool expandMain = controlMain && (horizontal_ ? childForceExpandWidth : childForceExpandHeight);
  const bool expandCross = controlCross && (horizontal_ ? childForceExpandHeight : childForceExpandWidth);
  Vector2 area = self->size() - Vector2(padding.left + padding.right, padding.top + padding.bottom);

  std::vector<Vector2>& sizes = sizes_;
  sizes.clear();
  float total = 0.0f;
  for (RectTransform* child : children_) {
    Vector2 preferred = PreferredSizeOf(*child);
    Vector2 size = child->size();
    if (controlMain) size[main] = preferred[main];
    if (controlCross) size[cross] = expandCross ? area[cross] : preferred[cross];
    sizes.push_back(size);
    total += size[main];
  }
  if (children_.size() > 1) total += spacing * static_cast<float>(children_.size() - 1);
  // Only spare room is shared out; children are never shrunk. In an area of 300, three children
  // taking 240 with their spacing get 20 more each.
  if (expandMain && !children_.empty() && total < area[main]) {
    float extra = (area[main] - total) / static_cast<float>(children_.size());
    for (Vector2& size : sizes) size[main] += extra;
    total = area[main];
  }

  float alignMain = horizontal_ ? AlignX(childAlignment) : AlignY(childAlignment);
  float alignCross = horizontal_ ? AlignY(childAlignment) : AlignX(childAlignment);
  // When the children overflow this goes negative: 360 in an area of 300, centred, starts at -30
  // and sticks out equally at both ends.
  float cursor = (area[main] - total) * alignMain;
  for (size_t i = 0; i < children_.size(); ++i) {
    Vector2 offset(0.0f);
    offset[main] = cursor;
    offset[cross] = (area[cross] - sizes[i][cross]) * alignCross;
    Place(*children_[i], Vector2(padding.left, padding.top) + offset, sizes[i]);
    cursor += sizes[i][main] + spacing;
  }
}

// --- Grid ------------------------------------------------------------------------------

std::pair<int, int> GridLayoutGroup::Grid(int count) const {
  int columns = 1;
  // Keeps a count of zero or less from becoming a divisor.
  int fixed = std::max(1, constraintCount);
  if (constraint == Constraint::FixedColumnCount) {
    columns = fixed;
  } else if (constraint == Constraint::FixedRowCount) {
    // Rounds up, so 7 cells in 3 rows take 3 columns.
    columns = std::max(1, (count + fixed - 1) / fixed);
  } else if (auto* self = gameObject().GetComponent<RectTransform>()) {
    float width = self->size().x - padding.left - padding.right;
    // The last column needs no spacing after it, so one spacing is added to the width first: 320
    // wide with cells of 100 and spacing 10 gives 330 / 110 = 3 columns. At least one column is
    // kept, however narrow the group.
    columns = std::max(1, static_cast<int>(std::floor((width + spacing.x) / std::max(1e-3f, cellSize.x + spacing.x))));
  }
  int rows = count == 0 ? 0 : (count + columns - 1) / columns;
  if (constraint == Constraint::FixedRowCount) rows = std::min(rows, fixed);
  return {columns, rows};
}

Vector2 GridLayoutGroup::PreferredSize() const {
  Children(children_);
  auto [columns, rows] = Grid(static_cast<int>(children_.size()));
  // With fewer children than columns, only the occupied columns count towards the width.
  int usedColumns = std::min(columns, static_cast<int>(children_.size()));
  Vector2 size(static_cast<float>(usedColumns) * cellSize.x + static_cast<float>(std::max(0, usedColumns - 1)) * spacing.x,
               static_cast<float>(rows) * cellSize.y + static_cast<float>(std::max(0, rows - 1)) * spacing.y);
  return size + Vector2(padding.left + padding.right, padding.top + padding.bottom);
}

void GridLayoutGroup::Arrange() {
  auto* self = gameObject().GetComponent<RectTransform>();
  if (!self) return;
  Vector2 preferred = PreferredSize();
  Fit(preferred);
  // Asked again after Fit, because a flexible grid counts its columns from the group's width.
  auto [columns, rows] = Grid(static_cast<int>(children_.size()));
  (void)rows;
  Vector2 area = self->size() - Vector2(padding.left + padding.right, padding.top + padding.bottom);
  Vector2 block = preferred - Vector2(padding.left + padding.right, padding.top + padding.bottom);
  // The free space is split by the alignment: an area 400 wide with a block of 320, centred,
  // starts 40 after the left padding.
  Vector2 start(padding.left + (area.x - block.x) * AlignX(childAlignment),
                padding.top + (area.y - block.y) * AlignY(childAlignment));
  for (size_t i = 0; i < children_.size(); ++i) {
    // Index 4 with 3 columns lands in column 1, row 1, both counted from 0.
    int column = static_cast<int>(i) % columns, row = static_cast<int>(i) / columns;
    Vector2 topLeft = start + Vector2(static_cast<float>(column) * (cellSize.x + spacing.x),
                                      static_cast<float>(row) * (cellSize.y + spacing.y));
    // Each child gets the cell size, whatever size it would prefer.
    Place(*children_[i], topLeft, cellSize);
  }
}

}  // namespace engine
