#pragma once
// Layout groups place their active children in a row, a column or a grid, in the
// layout pass before input and before drawing. A child's size along the group is its LayoutElement's
// preferred size, else the preferred size of its own layout group or text, else
// its current size. With `fitToContent` a group also sizes itself to what it holds
// (the content of a scroll view that grows with its rows).

#include <utility>
#include <vector>

#include "engine/core/component.h"
#include "engine/math/math.h"
#include "engine/ui/text/text.h"

namespace engine {

class RectTransform;

// A child's wishes to the layout group above it. Its fields, and a layout
// group's, are read whenever the UI changed; set them while building, or call
// UI::MarkLayoutDirty after changing them later.
class LayoutElement : public Component {
 public:
  // Negative: no wish in that axis.
  float preferredWidth = -1.0f;
  float preferredHeight = -1.0f;
  // The group leaves this child where it is.
  bool ignoreLayout = false;

 protected:
  void OnEnable() override;
  void OnDisable() override;
};

struct Padding {
  float left = 0.0f, right = 0.0f, top = 0.0f, bottom = 0.0f;
};

class LayoutGroup : public Component {
 public:
  Padding padding;
  // Where the block of children sits when it is smaller than the group.
  TextAnchor childAlignment = TextAnchor::UpperLeft;
  // Set the children's size in that axis (to their preferred size, or to the
  // group's free space across the row or column).
  bool controlChildWidth = false;
  bool controlChildHeight = false;
  // Stretch the children to fill the group in that axis (needs control of that axis).
  bool childForceExpandWidth = false;
  bool childForceExpandHeight = false;
  // Resize the group itself to its content in that axis.
  bool fitWidth = false;
  bool fitHeight = false;

  // Places the children (and, when fitting, sizes the group).
  virtual void Arrange() = 0;
  // The size the group needs for its content and padding.
  virtual Vector2 PreferredSize() const = 0;

  // The size a child asks for (see above).
  static Vector2 PreferredSizeOf(const RectTransform& child);

 protected:
  // The children the group places, in order.
  void Children(std::vector<RectTransform*>& out) const;
  // Puts a child's top-left corner at `topLeft` (from the group's top-left, y down) with `size`.
  static void Place(RectTransform& child, Vector2 topLeft, Vector2 size);
  void Fit(Vector2 preferred);
  void OnEnable() override;
  void OnDisable() override;
};

// A row (horizontal) or a column (vertical).
class LinearLayoutGroup : public LayoutGroup {
 public:
  float spacing = 0.0f;
  void Arrange() override;
  Vector2 PreferredSize() const override;

 protected:
  explicit LinearLayoutGroup(bool horizontal) : horizontal_(horizontal) {}

 private:
  bool horizontal_;
  mutable std::vector<RectTransform*> children_;
  std::vector<Vector2> sizes_;
};

class HorizontalLayoutGroup : public LinearLayoutGroup {
 public:
  HorizontalLayoutGroup() : LinearLayoutGroup(true) {}
};

class VerticalLayoutGroup : public LinearLayoutGroup {
 public:
  VerticalLayoutGroup() : LinearLayoutGroup(false) {}
};

// Cells of one size, filled row by row from the top-left.
class GridLayoutGroup : public LayoutGroup {
 public:
  enum class Constraint { Flexible, FixedColumnCount, FixedRowCount };
  Vector2 cellSize{100.0f, 100.0f};
  Vector2 spacing{0.0f};
  Constraint constraint = Constraint::Flexible;
  int constraintCount = 2;

  void Arrange() override;
  Vector2 PreferredSize() const override;

 private:
  // Columns and rows for `count` cells.
  std::pair<int, int> Grid(int count) const;
  mutable std::vector<RectTransform*> children_;
};

}  // namespace engine
