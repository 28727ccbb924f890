#pragma once
// Draws a laid-out text into a white ARGB8888 surface (its alpha is the glyph
// coverage), to be tinted when it is drawn. Lines are aligned within the widest.

#include <SDL2/SDL.h>

#include "engine/ui/text/text_layout.h"

namespace engine {

enum class HorizontalAlignment { Left, Center, Right };

// Null when the layout has nothing to draw; the caller owns the surface.
SDL_Surface* RasterizeText(const TextLayout& layout, const Font& font, HorizontalAlignment alignment);

}  // namespace engine
