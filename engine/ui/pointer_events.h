#pragma once
// Pointer events of the UI and the interfaces a component implements to receive
// them. The event system hands each event to the nearest object, from the topmost
// element under the pointer up through its parents, that has an active and
// enabled component implementing the interface; every such component of that
// object receives it.

#include <string>

#include "engine/core/handle.h"
#include "engine/math/math.h"

namespace engine {

struct PointerEventData {
  int button = 0;                 // 0: the primary pointer (left button or touch)
  Vector2 position{0.0f};         // screen pixels from the bottom-left
  Vector2 delta{0.0f};            // movement since the previous event of this press
  Vector2 pressPosition{0.0f};
  ObjectRef pointerPress;         // the object that took the press
  ObjectRef pointerCurrent;       // the topmost object under the pointer
  bool dragging = false;          // moved beyond the drag threshold during this press
  Vector2 scrollDelta{0.0f};      // wheel steps (scroll events only)
};

class IPointerDownHandler {
 public:
  virtual ~IPointerDownHandler() = default;
  virtual void OnPointerDown(const PointerEventData& data) = 0;
};

class IPointerUpHandler {
 public:
  virtual ~IPointerUpHandler() = default;
  virtual void OnPointerUp(const PointerEventData& data) = 0;
};

// A press and a release on the same element.
class IPointerClickHandler {
 public:
  virtual ~IPointerClickHandler() = default;
  virtual void OnPointerClick(const PointerEventData& data) = 0;
};

class IPointerEnterHandler {
 public:
  virtual ~IPointerEnterHandler() = default;
  virtual void OnPointerEnter(const PointerEventData& data) = 0;
};

class IPointerExitHandler {
 public:
  virtual ~IPointerExitHandler() = default;
  virtual void OnPointerExit(const PointerEventData& data) = 0;
};

// Every movement of the pointer while pressed (from the press on when the drag
// handler also took the press, otherwise once it has moved beyond the threshold).
class IDragHandler {
 public:
  virtual ~IDragHandler() = default;
  virtual void OnDrag(const PointerEventData& data) = 0;
};

class IBeginDragHandler {
 public:
  virtual ~IBeginDragHandler() = default;
  virtual void OnBeginDrag(const PointerEventData& data) = 0;
};

class IEndDragHandler {
 public:
  virtual ~IEndDragHandler() = default;
  virtual void OnEndDrag(const PointerEventData& data) = 0;
};

class IScrollHandler {
 public:
  virtual ~IScrollHandler() = default;
  virtual void OnScroll(const PointerEventData& data) = 0;
};

// The selected object (the focused input field) is told when it gains and loses focus.
class ISelectHandler {
 public:
  virtual ~ISelectHandler() = default;
  virtual void OnSelect() = 0;
};

class IDeselectHandler {
 public:
  virtual ~IDeselectHandler() = default;
  virtual void OnDeselect() = 0;
};

enum class EditKey { Backspace, Return };

// Keyboard text for the selected object.
class ITextInputHandler {
 public:
  virtual ~ITextInputHandler() = default;
  virtual void OnTextInput(const std::string& utf8) = 0;
  virtual void OnEditKey(EditKey key) = 0;
};

}  // namespace engine
