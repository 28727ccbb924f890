#include "content/content_kit.h"

#include <algorithm>

#include "engine/anim/animated_property.h"
#include "engine/core/objects.h"
#include "engine/render/sprite_library.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/text/font.h"

namespace content {

engine::SpritePtr SpriteAt(const std::string& path) { return engine::Sprites::Load(path); }

engine::SpriteRenderer& AddSprite(engine::GameObject& object, const std::string& path, int order,
                                  const engine::Color& color) {
  auto& renderer = object.AddComponent<engine::SpriteRenderer>();
  renderer.SetSprite(SpriteAt(path));
  renderer.SetSortingOrder(order);
  renderer.SetColor(color);
  return renderer;
}

engine::SpriteRenderer& SpriteChild(engine::GameObject& parent, const std::string& name, const std::string& path,
                                    int order, float scale, const engine::Color& color, const engine::Vector3& at) {
  engine::GameObject& child = engine::CreateGameObject(name, &parent.transform());
  child.transform().SetLocalPosition(at);
  child.transform().SetLocalScale({scale, scale, 1.0f});
  return AddSprite(child, path, order, color);
}

engine::GameObject& UiElement(engine::GameObject& parent, const std::string& name, const Placement& p) {
  engine::GameObject& element = engine::CreateGameObject(name, &parent.transform());
  auto& rect = element.AddComponent<engine::RectTransform>();
  rect.SetAnchors(p.anchorMin, p.anchorMax);
  rect.SetPivot(p.pivot);
  rect.SetSizeDelta(p.size);
  rect.SetAnchoredPosition(p.position);
  return element;
}

// With anchors on opposite corners the size is added to the parent's, so it must be zero here;
// Placement's default of 100 would make the element 100 units wider and taller.
Placement FullScreen() { return {.anchorMin = {0, 0}, .anchorMax = {1, 1}, .size = {0, 0}}; }

engine::Image& AddImage(engine::GameObject& object, const std::string& path, const engine::Color& color, bool sliced) {
  auto& image = object.AddComponent<engine::Image>();
  // An empty path leaves the image without a sprite; the HUD uses that for plain dimmed or clear
  // areas.
  if (!path.empty()) image.SetSprite(SpriteAt(path));
  image.SetColor(color);
  if (sliced) image.SetType(engine::ImageType::Sliced);
  return image;
}

engine::Text& AddLabel(engine::GameObject& object, const std::string& text, int size, const engine::Color& color,
                       engine::TextAnchor alignment) {
  auto& label = object.AddComponent<engine::Text>();
  label.SetText(text);
  label.SetFont(BoldFont());
  label.SetFontSize(size);
  label.SetColor(color);
  label.SetAlignment(alignment);
  // Labels let touches through to the button or plate beneath.
  label.SetRaycastTarget(false);
  return label;
}

engine::Text& FitCaption(engine::Text& label) {
  label.SetShrinkToFit(std::max(10, label.fontSize() * 3 / 5));
  return label;
}

engine::FontPtr BoldFont() {
  static engine::FontPtr font =
      engine::Font::Load({"dejavu/DejaVuSans-Bold.ttf", "noto/NotoSansArabic-Bold.ttf"}, "Bold");
  return font;
}

void RegisterAlphaProperty() {
  // A second call finds the name and leaves it alone.
  if (engine::AnimationProperties::Find("alpha")) return;
  engine::AnimationProperties::Register("alpha", {1, false, [](engine::GameObject& o, const engine::Vector4& v) {
                                                    // The canvas group is tried first because it fades
                                                    // the children too; an object with neither is left
                                                    // as it is.
                                                    if (auto* group = o.GetComponent<engine::CanvasGroup>())
                                                      group->SetAlpha(v.x);
                                                    else if (auto* graphic = o.GetComponent<engine::Graphic>())
                                                      graphic->SetAlpha(v.x);
                                                  }});
}

}  // namespace content
