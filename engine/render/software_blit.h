#pragma once
// Copies a rectangle of an ARGB8888 picture onto an ARGB8888 target as SDL's
// software renderer copies a texture: scaled to the nearest pixel with SDL's
// stepping, the colour multiplied into each pixel, and blended over the target
// (straight alpha) unless drawn opaque. It works four pixels at a time, storing
// those that are all opaque and skipping those that are all transparent, so a
// sprite costs several times less than through SDL's blitters.

#include <SDL2/SDL.h>

namespace engine {

// `from` within `source` onto `to` on `target`, only where `to` meets `clip`
// (which must lie within the target). The source is ARGB8888; the target is
// ARGB8888, or RGB888 whose fourth byte nothing shows; neither needs locking.
void SoftwareBlit(const SDL_Surface* source, const SDL_Rect& from, SDL_Surface* target, const SDL_Rect& to,
                  const SDL_Rect& clip, SDL_Color color, bool blend);

}  // namespace engine
