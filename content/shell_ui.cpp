#include "content/shell_ui.h"

#include "content/content_kit.h"
#include "engine/core/objects.h"
#include "engine/ui/canvas.h"
#include "shell/localized_label.h"

namespace content {

engine::GameObject& OverlayCanvas(const std::string& name, int sortingOrder) {
  engine::GameObject& root = engine::CreateGameObject(name);
  root.AddComponent<engine::RectTransform>();
  auto& canvas = root.AddComponent<engine::Canvas>();
  canvas.SetScaleMode(engine::CanvasScaleMode::ScaleWithScreenSize);
  canvas.SetReferenceResolution({1280, 720});
  // Halfway between matching width and matching height, so a screen of another shape than 16:9 is
  // scaled by both.
  canvas.SetMatchWidthOrHeight(0.5f);
  canvas.SetSortingOrder(sortingOrder);
  return root;
}

engine::Text& LocalizedText(engine::GameObject& object, const std::string& key, int size, const engine::Color& color) {
  // The text starts empty; the LocalizedLabel on the same object carries the key for it.
  engine::Text& text = AddLabel(object, "", size, color);
  object.AddComponent<shell::LocalizedLabel>().key = key;
  return text;
}

engine::Button& CaptionButton(engine::GameObject& parent, const std::string& name, const std::string& key,
                              engine::Vector2 at, engine::Vector2 size, const engine::Color& color,
                              std::function<void()> onClick) {
  engine::GameObject& object = UiElement(parent, name, {.position = at, .size = size});
  AddImage(object, "sprites/ui/button.png", color, true);
  auto& button = object.AddComponent<engine::Button>();
  button.onClick.Add(std::move(onClick));
  engine::GameObject& caption =
      UiElement(object, "Caption", {.anchorMin = {0, 0}, .anchorMax = {1, 1}, .size = {-28, -8}});
  FitCaption(LocalizedText(caption, key, 28, engine::Color::White()));
  return button;
}

}  // namespace content
