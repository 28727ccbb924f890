#include "engine/ui/ui_system.h"

#include <glm/gtc/matrix_inverse.hpp>

#include <algorithm>
#include <cstring>
#include <optional>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/i18n/localization.h"
#include "engine/input/input.h"
#include "engine/platform/window.h"
#include "engine/render/geometry_batch.h"
#include "engine/render/render_system.h"
#include "engine/render/world_matrix.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/graphic.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/rect_mask.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scale_to_fit.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/selectable.h"
#include "engine/ui/ui_registry.h"

namespace engine::UI {
namespace {

// One button's gesture from press to release. press, click and drag are looked up separately and
// can be different objects: a button inside a list is pressed and clicked while the list is
// dragged.
struct Press {
  bool active = false;
  ObjectRef press, click, drag;
  Vector2 pressPosition{0.0f};
  Vector2 last{0.0f};
  bool dragging = false;
  bool eligibleForClick = false;
};

// Typed text and edit keys share one queue so that they are delivered in the order they came; key
// counts only when isKey is set, text only when it is not.
struct TextEvent {
  bool isKey = false;
  EditKey key = EditKey::Backspace;
  std::string text;
};

struct WheelEvent {
  Vector2 position;
  Vector2 steps;
  // When set, position is ignored and the wheel acts where the pointer is at delivery.
  bool atPointer;
};

// What the last layout pass started from: a pass is needed only when something it
// reads changed since.
struct LayoutMemo {
  bool valid = false;
  uint64_t clock = 0;      // the transforms' change clock
  uint64_t revision = 0;   // detail::LayoutRevision
  uint64_t structure = 0;  // the canvases, their rectangles and the hierarchy below them
};

struct State {
  Press presses[Input::kMouseButtons];
  ObjectRef hovered;
  ObjectRef hoverTarget;
  ObjectRef selected;
  std::vector<TextEvent> text;
  std::vector<WheelEvent> wheel;
  std::vector<Canvas*> ordered;
  LayoutMemo layout;
  int windowListener = 0;
  uint64_t localeListener = 0;
  int overlay = 0;
};

State& S() {
  static State state;
  return state;
}

template <class T>
T* Enabled(const GameObject& o) {
  T* c = o.GetComponent<T>();
  return c && c->enabled() ? c : nullptr;
}

// Lower ranks are drawn first. A camera canvas without a camera ranks with the overlays.
int ModeRank(const Canvas& c) {
  switch (c.renderMode()) {
    case CanvasRenderMode::WorldSpace: return 0;
    case CanvasRenderMode::ScreenSpaceCamera: return c.worldCamera() ? 1 : 2;
    case CanvasRenderMode::ScreenSpaceOverlay: return 2;
  }
  return 2;
}

// Root canvases in drawing order (bottom first).
const std::vector<Canvas*>& OrderedCanvases() {
  State& s = S();
  s.ordered.clear();
  s.ordered.reserve(detail::Canvases().capacity());  // grows when canvases are made, not in a frame
  for (Canvas* c : detail::Canvases())
    if (c->isRootCanvas()) s.ordered.push_back(c);
  // An insertion sort: stable, and unlike std::stable_sort it needs no buffer (a
  // steady frame allocates nothing); there are only a handful of canvases.
  auto before = [](const Canvas* a, const Canvas* b) {
    int ra = ModeRank(*a), rb = ModeRank(*b);
    return ra != rb ? ra < rb : a->sortingOrder() < b->sortingOrder();
  };
  for (size_t i = 1; i < s.ordered.size(); ++i)
    for (size_t j = i; j > 0 && before(s.ordered[j], s.ordered[j - 1]); --j) std::swap(s.ordered[j], s.ordered[j - 1]);
  return s.ordered;
}

// Whether the canvas can be seen at all: world and camera canvases need a camera.
const Camera* CameraFor(const Canvas& canvas, bool& visible) {
  const Camera* camera = canvas.eventCamera();
  visible = canvas.renderMode() != CanvasRenderMode::WorldSpace || camera;
  return camera;
}

// --- Layout ------------------------------------------------------------------------

uint64_t Mix(uint64_t hash, uint64_t value) { return (hash ^ value) * 0x100000001b3ull; }
uint64_t Mix(uint64_t hash, const void* p) { return Mix(hash, static_cast<uint64_t>(reinterpret_cast<uintptr_t>(p))); }
uint64_t Mix(uint64_t hash, float v) {
  uint32_t bits;
  std::memcpy(&bits, &v, sizeof bits);
  return Mix(hash, static_cast<uint64_t>(bits));
}

// Whether an active object below `t` changed its pose, parent or components after
// `clock` (the canvas's own pose is not read by its layout); folds the hierarchy
// into `structure`, so that a child removed or reordered shows too.
bool ChangedBelow(const Transform& t, uint64_t clock, uint64_t& structure) {
  bool changed = false;
  for (const Transform* child : t.children()) {
    structure = Mix(structure, child);
    if (!child->gameObject().activeInHierarchy()) continue;
    changed |= child->changeStamp() > clock;
    changed |= ChangedBelow(*child, clock, structure);
  }
  return changed;
}

void LayoutNode(Transform& t, bool root) {
  GameObject& o = t.gameObject();
  if (!o.activeInHierarchy()) return;
  if (!root)
    if (auto* rect = o.GetComponent<RectTransform>()) rect->Refresh();
  if (auto* fit = Enabled<ScaleToFit>(o)) fit->Apply();
  if (auto* group = Enabled<LayoutGroup>(o)) group->Arrange();
  for (size_t i = 0; i < t.children().size(); ++i) LayoutNode(*t.children()[i], false);
  if (auto* scroll = Enabled<ScrollRect>(o)) scroll->UpdateBounds();
}

// --- Hit testing -------------------------------------------------------------------------

bool LocalPoint(const WorldMatrix& m, Vector2 screen, const Camera* camera, Vector2& local) {
  if (std::abs(glm::determinant(m.linear)) < 1e-12f) return false;
  Vector3 world = camera ? camera->ScreenToWorldPoint({screen.x, screen.y, 0.0f}) : Vector3(screen, 0.0f);
  world.z = m.translation.z;
  local = Vector2(glm::inverse(m.linear) * (world - m.translation));
  return true;
}

bool InsideRect(const GameObject& o, const WorldMatrix& m, Vector2 screen, const Camera* camera) {
  auto* rect = o.GetComponent<RectTransform>();
  Vector2 local;
  return rect && LocalPoint(m, screen, camera, local) && rect->rect().Contains(local);
}

Graphic* RaycastNode(Transform& t, const WorldMatrix& m, Vector2 screen, const Camera* camera) {
  GameObject& o = t.gameObject();
  if (!o.activeInHierarchy()) return nullptr;
  if (auto* group = Enabled<CanvasGroup>(o); group && !group->blocksRaycasts()) return nullptr;
  if (Enabled<RectMask>(o) && !InsideRect(o, m, screen, camera)) return nullptr;
  for (size_t i = t.children().size(); i-- > 0;) {
    Transform& child = *t.children()[i];
    if (Graphic* hit = RaycastNode(child, m.Then(child), screen, camera)) return hit;
  }
  return o.FindLastComponent<Graphic>([&](const Graphic& graphic) {
    Vector2 local;
    return graphic.enabled() && graphic.raycastTarget() && LocalPoint(m, screen, camera, local) && graphic.Hit(local);
  });
}

// --- Drawing ---------------------------------------------------------------------------------

struct DrawContext {
  GeometryBatch* batch;
  const Camera* camera;
  float pixelsPerUnit;
  UiMesh mesh;
};

std::optional<SDL_Rect> Intersect(const std::optional<SDL_Rect>& a, const SDL_Rect& b) {
  if (!a) return b;
  SDL_Rect out;
  // An empty rectangle, since nullopt would mean no clipping at all.
  if (!SDL_IntersectRect(&*a, &b, &out)) return SDL_Rect{0, 0, 0, 0};
  return out;
}

SDL_Rect ScreenRect(const RectTransform& rect, const WorldMatrix& m, const Camera* camera) {
  Rect r = rect.rect();
  Vector2 lo(1e30f), hi(-1e30f);
  // All four corners, because a rotated rectangle can have its extremes at any of them.
  for (Vector2 corner : {r.min(), r.max(), Vector2(r.x, r.max().y), Vector2(r.max().x, r.y)}) {
    Vector3 world = m.Apply(Vector3(corner, 0.0f));
    Vector2 p = camera ? Vector2(camera->WorldToScreenPoint(world)) : Vector2(world);
    lo = glm::min(lo, p);
    hi = glm::max(hi, p);
  }
  // Rounds outwards so that partly covered pixels stay inside: 10.3 to 20.2 gives x0 = 10 and a
  // width of 21 - 10 = 11.
  int x0 = static_cast<int>(std::floor(lo.x)), y0 = static_cast<int>(std::floor(lo.y));
  return {x0, y0, static_cast<int>(std::ceil(hi.x)) - x0, static_cast<int>(std::ceil(hi.y)) - y0};
}

void DrawNode(Transform& t, const WorldMatrix& m, float alpha, std::optional<SDL_Rect> clip, DrawContext& ctx) {
  GameObject& o = t.gameObject();
  if (!o.activeInHierarchy()) return;
  if (auto* group = Enabled<CanvasGroup>(o)) alpha *= group->alpha();
  if (alpha <= 0.0f) return;
  ctx.batch->SetClip(clip);
  // A control switched off does nothing, so its graphic looks disabled.
  const Selectable* off = nullptr;
  for (const auto& component : o.components())
    if (auto* control = dynamic_cast<const Selectable*>(component.get()); control && !control->enabled()) off = control;
  for (const auto& component : o.components()) {
    auto* graphic = dynamic_cast<Graphic*>(component.get());
    if (!graphic || !graphic->enabled()) continue;
    Color multiply = off && off->targetGraphic() == graphic ? off->drawnTint() : graphic->tint();
    multiply.a *= alpha;
    ctx.mesh.Begin(ctx.batch, m, ctx.camera, multiply, ctx.pixelsPerUnit);
    graphic->Populate(ctx.mesh);
  }
  if (Enabled<RectMask>(o))
    if (auto* rect = o.GetComponent<RectTransform>()) clip = Intersect(clip, ScreenRect(*rect, m, ctx.camera));
  for (size_t i = 0; i < t.children().size(); ++i) {
    Transform& child = *t.children()[i];
    DrawNode(child, m.Then(child), alpha, clip, ctx);
  }
}

void DrawAll(GeometryBatch& batch) {
  // Layout ran before input as well; changes made since then must show in this frame.
  LayoutNow();
  for (Canvas* canvas : OrderedCanvases()) {
    bool visible = false;
    const Camera* camera = CameraFor(*canvas, visible);
    if (!visible) continue;
    WorldMatrix root = WorldMatrix::Of(canvas->transform());
    // Pixels per canvas unit, which text uses to rasterise at its screen size. A canvas scaled to
    // 0.01 world units under a camera of 0.005 units per pixel gives 2.
    float pixelsPerUnit = glm::length(root.linear[0]) * (camera ? 1.0f / camera->unitsPerPixel() : 1.0f);
    DrawContext ctx{&batch, camera, pixelsPerUnit, {}};
    DrawNode(canvas->transform(), root, 1.0f, std::nullopt, ctx);
  }
  batch.SetClip(std::nullopt);
}

// --- Event routing ---------------------------------------------------------------------------

template <class Handler>
GameObject* FindHandler(GameObject* start) {
  // Climbs from the hit object to the root, so pressing a label inside a button finds the button.
  // Disabled handlers are passed over.
  for (GameObject* o = start; o; o = o->transform().parent() ? &o->transform().parent()->gameObject() : nullptr)
    for (const auto& c : o->components())
      if (dynamic_cast<Handler*>(c.get()) && c->isActiveAndEnabled()) return o;
  return nullptr;
}

// Hands the event to every active handler of `target` itself.
template <class Handler, class Call>
void Execute(GameObject* target, Call&& call) {
  if (!target) return;
  ObjectRef keep(target);
  std::vector<Handler*> handlers;
  for (const auto& c : target->components())
    if (auto* h = dynamic_cast<Handler*>(c.get()); h && c->isActiveAndEnabled()) handlers.push_back(h);
  for (Handler* h : handlers) {
    // An earlier handler may have destroyed the target.
    if (!keep) return;
    call(*h);
  }
}

PointerEventData EventFor(int button, const Press& p, Vector2 position, Vector2 delta, GameObject* current) {
  PointerEventData e;
  e.button = button;
  e.position = position;
  e.delta = delta;
  e.pressPosition = p.pressPosition;
  e.pointerPress = p.press;
  e.pointerCurrent = current;
  e.dragging = p.dragging;
  return e;
}

GameObject* HitObject(Vector2 position) {
  Graphic* hit = Raycast(position);
  return hit ? &hit->gameObject() : nullptr;
}

void PressButton(int button, Vector2 position) {
  State& s = S();
  GameObject* hit = HitObject(position);
  // Only button 0 moves the focus. Pressing where nothing up the tree can be selected gives null
  // and clears the selection.
  if (button == 0) {
    GameObject* focus = FindHandler<ISelectHandler>(hit);
    if (focus != s.selected.get()) SetSelectedObject(focus);
  }
  Press& p = s.presses[button];
  p = {};
  p.active = true;
  p.pressPosition = position;
  p.last = position;
  p.eligibleForClick = true;
  GameObject* down = FindHandler<IPointerDownHandler>(hit);
  GameObject* click = FindHandler<IPointerClickHandler>(hit);
  // An object that takes clicks but not presses still counts as pressed, which DragButton and the
  // pointer-up event rely on.
  p.press = down ? down : click;
  p.click = click;
  p.drag = FindHandler<IDragHandler>(hit);
  PointerEventData e = EventFor(button, p, position, Vector2(0.0f), hit);
  Execute<IPointerDownHandler>(down, [&](IPointerDownHandler& h) { h.OnPointerDown(e); });
}

void DragButton(int button, Vector2 position) {
  Press& p = S().presses[button];
  if (!p.active || position == p.last) return;
  Vector2 delta = position - p.last;
  p.last = position;
  GameObject* drag = p.drag.get();
  // Measured from where the press began, so many small steps add up to a drag.
  if (!p.dragging && Distance(position, p.pressPosition) >= kDragThreshold) {
    p.dragging = true;
    // Dragging something else than what was pressed (a list under a button) is no click.
    if (drag && drag != p.press.get()) p.eligibleForClick = false;
    PointerEventData e = EventFor(button, p, position, delta, nullptr);
    Execute<IBeginDragHandler>(drag, [&](IBeginDragHandler& h) { h.OnBeginDrag(e); });
  }
  // Before the threshold, only an object that is both pressed and dragged gets moves, so a slider
  // could follow at once while a list under a button waits.
  if (!drag || (!p.dragging && drag != p.press.get())) return;
  PointerEventData e = EventFor(button, p, position, delta, nullptr);
  Execute<IDragHandler>(drag, [&](IDragHandler& h) { h.OnDrag(e); });
}

void ReleaseButton(int button, Vector2 position) {
  State& s = S();
  Press& p = s.presses[button];
  if (!p.active) return;
  // Delivers the last movement first, so the drag ends where the button was released.
  DragButton(button, position);
  // Copied and cleared before the handlers below run, so they already find the button's record
  // released.
  Press done = p;
  p = {};
  GameObject* hit = HitObject(position);
  PointerEventData e = EventFor(button, done, position, Vector2(0.0f), hit);
  // The pressed object hears of the release wherever the pointer is now; a click also needs the
  // same click handler under the pointer.
  Execute<IPointerUpHandler>(done.press.get(), [&](IPointerUpHandler& h) { h.OnPointerUp(e); });
  if (done.eligibleForClick && done.click && FindHandler<IPointerClickHandler>(hit) == done.click.get())
    Execute<IPointerClickHandler>(done.click.get(), [&](IPointerClickHandler& h) { h.OnPointerClick(e); });
  if (done.dragging)
    Execute<IEndDragHandler>(done.drag.get(), [&](IEndDragHandler& h) { h.OnEndDrag(e); });
}

void UpdateHover(Vector2 position) {
  State& s = S();
  // No pointer, or a finger that has lifted, hovers over nothing.
  bool pointerPresent = Input::pointerPresent() && (!Input::touchActive() || Input::GetMouseButton(0));
  GameObject* hit = pointerPresent ? HitObject(position) : nullptr;
  s.hovered = hit;
  GameObject* target = FindHandler<IPointerEnterHandler>(hit);
  if (target == s.hoverTarget.get()) return;
  PointerEventData e;
  e.position = position;
  e.pointerCurrent = hit;
  Execute<IPointerExitHandler>(s.hoverTarget.get(), [&](IPointerExitHandler& h) { h.OnPointerExit(e); });
  s.hoverTarget = target;
  Execute<IPointerEnterHandler>(target, [&](IPointerEnterHandler& h) { h.OnPointerEnter(e); });
}

void DeliverText() {
  State& s = S();
  std::vector<TextEvent> events;
  // Taken out first, so events queued by a handler wait for the next delivery instead of growing
  // the list being walked.
  events.swap(s.text);
  for (const TextEvent& event : events) {
    // Looked up for each event, since a handler may move the focus; the rest then goes to the new
    // object, or is dropped when nothing is selected.
    GameObject* focused = s.selected.get();
    if (!focused) break;
    Execute<ITextInputHandler>(focused, [&](ITextInputHandler& h) {
      if (event.isKey) h.OnEditKey(event.key);
      else h.OnTextInput(event.text);
    });
  }
}

void DeliverWheel(Vector2 pointer) {
  State& s = S();
  std::vector<WheelEvent> events;
  events.swap(s.wheel);
  for (const WheelEvent& w : events) {
    Vector2 at = w.atPointer ? pointer : w.position;
    GameObject* target = FindHandler<IScrollHandler>(HitObject(at));
    PointerEventData e;
    e.position = at;
    e.scrollDelta = w.steps;
    Execute<IScrollHandler>(target, [&](IScrollHandler& h) { h.OnScroll(e); });
  }
}

void RouteInput() {
  // The hit tests below need up-to-date rectangles. Text is delivered before the buttons, so it
  // reaches the focused object before this frame's presses can move the focus.
  LayoutNow();
  Vector2 position = Input::mousePosition();
  DeliverText();
  DeliverWheel(position);
  UpdateHover(position);
  for (int button = 0; button < Input::kMouseButtons; ++button) {
    bool down = Input::GetMouseButtonDown(button);
    bool up = Input::GetMouseButtonUp(button);
    bool held = Input::GetMouseButton(button);
    if (down && up) {
      // Both in one frame: a tap (down first) unless the button is held again now.
      if (held) {
        // Released and pressed again between two frames: the old press must end before the new one
        // overwrites its record.
        ReleaseButton(button, position);
        PressButton(button, position);
      } else {
        PressButton(button, position);
        ReleaseButton(button, position);
      }
    } else if (down) {
      PressButton(button, position);
    } else if (up) {
      ReleaseButton(button, position);
    } else if (held) {
      DragButton(button, position);
    }
  }
}

}  // namespace

void LayoutNow() {
  State& s = S();
  const auto& canvases = OrderedCanvases();
  for (Canvas* canvas : canvases) canvas->Drive();
  uint64_t structure = 0;
  bool moved = false;
  for (Canvas* canvas : canvases) {
    structure = Mix(structure, canvas);
    if (auto* rect = canvas->GetComponent<RectTransform>()) {
      Rect r = rect->rect();
      for (float v : {r.x, r.y, r.width, r.height}) structure = Mix(structure, v);
    }
    moved |= ChangedBelow(canvas->transform(), s.layout.clock, structure);
  }
  if (s.layout.valid && !moved && structure == s.layout.structure && detail::LayoutRevision() == s.layout.revision)
    return;
  // Read before the pass, so that what the pass itself changes brings one more,
  // until a pass changes nothing.
  s.layout = {true, Transform::ChangeClock(), detail::LayoutRevision(), structure};
  for (Canvas* canvas : canvases) LayoutNode(canvas->transform(), true);
}

void MarkLayoutDirty() { detail::MarkLayoutChanged(); }

Graphic* Raycast(Vector2 screen) {
  const auto& canvases = OrderedCanvases();
  for (size_t i = canvases.size(); i-- > 0;) {
    Canvas* canvas = canvases[i];
    bool visible = false;
    const Camera* camera = CameraFor(*canvas, visible);
    if (!visible) continue;
    if (Graphic* hit = RaycastNode(canvas->transform(), WorldMatrix::Of(canvas->transform()), screen, camera))
      return hit;
  }
  return nullptr;
}

GameObject* hoveredObject() { return S().hovered.get(); }
GameObject* selectedObject() { return S().selected.get(); }

void SetSelectedObject(GameObject* object) {
  State& s = S();
  GameObject* old = s.selected.get();
  if (old == object) return;
  // Changed before the callbacks, so they already see the new selection. If OnDeselect selects
  // something else, that choice stands and object gets no OnSelect from here.
  s.selected = object;
  Execute<IDeselectHandler>(old, [](IDeselectHandler& h) { h.OnDeselect(); });
  if (s.selected.get() == object) Execute<ISelectHandler>(object, [](ISelectHandler& h) { h.OnSelect(); });
}

void HandleEvent(const SDL_Event& event) {
  State& s = S();
  switch (event.type) {
    case SDL_TEXTINPUT:
      s.text.push_back({false, EditKey::Backspace, event.text.text});
      return;
    case SDL_KEYDOWN:
      // A held Backspace repeats; Return counts only on the first press of the key.
      if (event.key.keysym.sym == SDLK_BACKSPACE) s.text.push_back({true, EditKey::Backspace, {}});
      else if ((event.key.keysym.sym == SDLK_RETURN || event.key.keysym.sym == SDLK_KP_ENTER) && !event.key.repeat)
        s.text.push_back({true, EditKey::Return, {}});
      return;
    case SDL_MOUSEWHEEL: {
      Vector2 steps(static_cast<float>(event.wheel.x), static_cast<float>(event.wheel.y));
      if (event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED) steps = -steps;
      s.wheel.push_back({Vector2(0.0f), steps, true});
      return;
    }
    default:
      return;
  }
}

void Install(Engine& engine, Window* window) {
  State& s = S();
  s = State{};
  if (window && window->isOpen())
    s.windowListener = window->AddEventListener([](const SDL_Event& e) { HandleEvent(e); });
  // A locale brings its own fonts, which measure texts anew.
  s.localeListener = Localization::localeChanged().Add([](const Locale&) { detail::MarkLayoutChanged(); });
  engine.AddPhaseHook(FramePhase::Input, [] { RouteInput(); });
  s.overlay = Render::AddOverlayPass([](GeometryBatch& batch) { DrawAll(batch); });
  engine.AddShutdownHook([window, id = s.windowListener, locale = s.localeListener] {
    if (window && id) window->RemoveEventListener(id);
    Localization::localeChanged().Remove(locale);
    State& st = S();
    for (Press& p : st.presses) p = {};
    st.text.clear();
    st.wheel.clear();
  });
}

namespace testing {
void TypeText(const std::string& utf8) { S().text.push_back({false, EditKey::Backspace, utf8}); }
void PressEditKey(EditKey key) { S().text.push_back({true, key, {}}); }
void Scroll(Vector2 position, Vector2 steps) { S().wheel.push_back({position, steps, false}); }
}  // namespace testing

}  // namespace engine::UI
