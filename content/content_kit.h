#pragma once
// Small helpers the scene builders share: sprites by asset path, sprite objects,
// UI rectangles, images and labels, and the game's colours.

#include <string>

#include "engine/core/game_object.h"
#include "engine/render/color.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text/text.h"

namespace content {

// Sorting orders of the arena, back to front.
namespace Order {
inline constexpr int kOutside = -20;
inline constexpr int kFloor = -10;
inline constexpr int kBorder = -5;
inline constexpr int kFoodTrail = 0;
inline constexpr int kFood = 1;
inline constexpr int kGlow = 2;
inline constexpr int kBody = 3;
inline constexpr int kHead = 4;
inline constexpr int kHeadDecor = 5;
inline constexpr int kEffect = 6;
inline constexpr int kLight = 7;
inline constexpr int kDarkness = 8;
}  // namespace Order

// The sprite at `path` below assets/ (loaded once).
engine::SpritePtr SpriteAt(const std::string& path);

engine::SpriteRenderer& AddSprite(engine::GameObject& object, const std::string& path, int order,
                                  const engine::Color& color = engine::Color::White());
// A child with a sprite, at a local position and uniform scale.
engine::SpriteRenderer& SpriteChild(engine::GameObject& parent, const std::string& name, const std::string& path,
                                    int order, float scale = 1.0f, const engine::Color& color = engine::Color::White(),
                                    const engine::Vector3& at = engine::Vector3(0.0f));

struct Placement {
  engine::Vector2 anchorMin{0.5f};
  engine::Vector2 anchorMax{0.5f};
  engine::Vector2 pivot{0.5f};
  engine::Vector2 position{0.0f};
  engine::Vector2 size{100.0f};
};
// A UI element under `parent` with its rectangle placed.
engine::GameObject& UiElement(engine::GameObject& parent, const std::string& name, const Placement& placement);
// Stretched over the whole of its parent.
Placement FullScreen();

engine::Image& AddImage(engine::GameObject& object, const std::string& path,
                        const engine::Color& color = engine::Color::White(), bool sliced = false);
engine::Text& AddLabel(engine::GameObject& object, const std::string& text, int size, const engine::Color& color,
                       engine::TextAnchor alignment = engine::TextAnchor::MiddleCenter);
// A caption that keeps inside its rectangle: drawn smaller when too long for it,
// down to 60% of its size, and cut beyond that.
engine::Text& FitCaption(engine::Text& label);
// The bold font of numbers and titles.
engine::FontPtr BoldFont();

// Lets animations fade UI: "alpha" sets a canvas group's alpha, or else a graphic's.
void RegisterAlphaProperty();

}  // namespace content
