#pragma once
// Pieces the start-up scenes share: an overlay canvas scaled from 1280×720, a
// rounded button with a localized caption, and a label that follows the locale.

#include <functional>
#include <string>

#include "engine/core/game_object.h"
#include "engine/render/color.h"
#include "engine/ui/button.h"
#include "engine/ui/text/text.h"

namespace content {

engine::GameObject& OverlayCanvas(const std::string& name, int sortingOrder);
engine::Text& LocalizedText(engine::GameObject& object, const std::string& key, int size, const engine::Color& color);
engine::Button& CaptionButton(engine::GameObject& parent, const std::string& name, const std::string& key,
                              engine::Vector2 at, engine::Vector2 size, const engine::Color& color,
                              std::function<void()> onClick);

}  // namespace content
