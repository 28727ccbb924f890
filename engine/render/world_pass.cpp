/*
 * Collect must run before Emit: the first rebuilds the quads in world units, the second converts
 * them to screen pixels without changing them. For each registered sprite renderer, Collect picks
 * a texture and an area, builds a world matrix, drops what lies outside the camera's view and cuts
 * the rest at whole texture repetitions through CutAxis. It then sorts indices in order_, leaving
 * quads_ in place. The quads hold plain texture pointers, so the textures must stay alive at least
 * until Emit is done.
 */
#include "engine/render/world_pass.h"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/render/camera.h"
#include "engine/render/geometry_batch.h"
#include "engine/render/render_registry.h"
#include "engine/render/screen.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/world_matrix.h"

namespace engine {
namespace {

// Shared by all WorldPass objects. Collect raises it first and then stamps it on each renderer
// that yields a quad, so an equal stamp means "drawn by the latest Collect".
uint64_t g_lastDrawnFrame = 0;

// A tiled texture wider than this many repetitions in view is drawn stretched
// instead; the limit guards against a runaway scale in designer data.
constexpr int kMaxRepetitionsPerAxis = 256;

// The pieces of one axis: texture coordinate range [t0, t1] cut at whole repetitions.
struct Cut {
  float from, to;       // 0..1 along the renderer's area
  float texFrom, texTo; // 0..1 within one repetition
};

int CutAxis(float t0, float t1, Cut* out, int capacity) {
  // An empty or reversed range gives no pieces; written as a negation, the test also catches NaN.
  if (!(t1 > t0)) return 0;
  float span = t1 - t0;
  constexpr float kEpsilon = 1e-4f;
  // The usual case, a range within one repetition, stays a single piece even when rounding pushes
  // it slightly past 0 or 1.
  if (t0 >= -kEpsilon && t1 <= 1.0f + kEpsilon) {
    out[0] = {0.0f, 1.0f, std::clamp(t0, 0.0f, 1.0f), std::clamp(t1, 0.0f, 1.0f)};
    return 1;
  }
  int count = 0;
  float start = t0;
  while (start < t1 - kEpsilon && count < capacity) {
    // Without the epsilon, a start of 0.99999 would fall into tile 0 and produce a sliver; with it
    // the piece belongs to tile 1, and the max below turns its slightly negative texture
    // coordinate into 0.
    float tile = std::floor(start + kEpsilon);
    float end = std::min(t1, tile + 1.0f);
    out[count++] = {(start - t0) / span, (end - t0) / span, std::max(0.0f, start - tile), std::min(1.0f, end - tile)};
    start = end;
  }
  return count;
}

}  // namespace

uint64_t WorldPass::lastDrawnFrame() { return g_lastDrawnFrame; }

void WorldPass::Collect(const Camera& camera) {
  quads_.clear();
  order_.clear();
  submittedRenderers_ = 0;
  ++g_lastDrawnFrame;
  WorldRect view = camera.viewRect();

  // Renderers under one parent (the segments of a snake) come one after another,
  // so the parent's matrix is worked out once for the lot.
  const Transform* cachedParent = nullptr;
  WorldMatrix parentMatrix;
  for (SpriteRenderer* r : detail::Registry().sprites) {
    const Sprite* sprite = r->sprite_.get();
    const Material* material = r->material_.get();
    // A material's main texture wins over the sprite's own; a renderer with neither is skipped.
    Texture* texture = material && material->mainTexture() ? material->mainTexture().get()
                       : sprite                             ? sprite->texture().get()
                                                            : nullptr;
    if (!texture) continue;
    bool fromSprite = sprite && texture == sprite->texture().get();

    Vector2 pivot = sprite ? sprite->pivot() : Vector2(0.5f);
    Vector2 natural = sprite ? sprite->size() : r->size_;
    // Without a sprite, natural and area are both size_, so the texture repeats once before the
    // material's scale is applied.
    bool tiled = r->drawMode_ == SpriteDrawMode::Tiled || !sprite;
    Vector2 area = tiled ? r->size_ : natural;
    // Also keeps the division by natural further down from dividing by zero.
    if (area.x <= 0.0f || area.y <= 0.0f || natural.x <= 0.0f || natural.y <= 0.0f) continue;

    const Transform& t = r->transform();
    WorldMatrix m;
    if (const Transform* parent = t.parent()) {
      // Only the last parent is remembered, and by address, so transforms must not change while
      // this loop runs.
      if (parent != cachedParent) {
        cachedParent = parent;
        parentMatrix = WorldMatrix::Of(*parent);
      }
      m = parentMatrix.Then(t);
    } else {
      m = WorldMatrix::Local(t);
    }
    // Keeps the length of each axis and drops its direction: a column (0, 2, 0) becomes (2, 0, 0)
    // in the first place. The quad then stays upright however the transform turns.
    if (sprite && sprite->rotationInvariant())
      m.linear = glm::mat3(glm::vec3(glm::length(m.linear[0]), 0.0f, 0.0f), glm::vec3(0.0f, glm::length(m.linear[1]), 0.0f),
                           glm::vec3(0.0f, 0.0f, glm::length(m.linear[2])));
    // The area is placed so that the pivot lies at the local origin: pivot 0.5 and area 4 by 2
    // give lo (-2, -1) and hi (2, 1).
    Vector2 lo = -pivot * area;
    Vector2 hi = lo + area;
    // A flip mirrors the sprite about its pivot.
    Vector2 mirror(r->flipX_ ? -1.0f : 1.0f, r->flipY_ ? -1.0f : 1.0f);
    auto corner = [&](float fx, float fy) {
      return m.Apply(mirror * Vector2(lo.x + (hi.x - lo.x) * fx, lo.y + (hi.y - lo.y) * fy));
    };
    auto bounds = [](const Vector2 (&c)[4]) {
      WorldRect b{c[0], c[0]};
      for (const Vector2& p : c) b.min = glm::min(b.min, p), b.max = glm::max(b.max, p);
      return b;
    };
    Vector2 whole[4] = {corner(0, 0), corner(1, 0), corner(1, 1), corner(0, 1)};
    // Testing the whole area first saves cutting it up when nothing of it is in view.
    if (!view.Overlaps(bounds(whole))) continue;

    Vector2 repeats = tiled ? area / natural : Vector2(1.0f);
    Vector2 scale = material ? material->GetTextureScale(kMainTextureProperty) : Vector2(1.0f);
    Vector2 offset = material ? material->GetTextureOffset(kMainTextureProperty) : Vector2(0.0f);
    // An area of 6 by 2 with a natural size of 2 by 2 repeats (3, 1) times; with scale 1 and an x
    // offset of 0.25, x runs from 0.25 to 3.25 and is cut into four pieces.
    Vector2 t0 = offset, t1 = offset + repeats * scale;

    // One slot more than the limit, so that a count above the limit can be told from one that just
    // reaches it.
    Cut cutsX[kMaxRepetitionsPerAxis + 1], cutsY[kMaxRepetitionsPerAxis + 1];
    int nx = CutAxis(t0.x, t1.x, cutsX, kMaxRepetitionsPerAxis + 1);
    int ny = CutAxis(t0.y, t1.y, cutsY, kMaxRepetitionsPerAxis + 1);
    if (nx > kMaxRepetitionsPerAxis) nx = 1, cutsX[0] = {0, 1, 0, 1};
    if (ny > kMaxRepetitionsPerAxis) ny = 1, cutsY[0] = {0, 1, 0, 1};

    PixelRect px = fromSprite ? sprite->rect() : PixelRect{0, 0, texture->width(), texture->height()};
    float tw = static_cast<float>(texture->width()), th = static_cast<float>(texture->height());
    // Texture rows run from the top while v runs from the bottom, hence 1 - v. For a 16 by 16 rect
    // at (16, 0) in a 64 by 32 texture, (0, 0) maps to (0.25, 0.5).
    auto uvOf = [&](float u, float v) {
      return Vector2((static_cast<float>(px.x) + u * static_cast<float>(px.width)) / tw,
                     (static_cast<float>(px.y) + (1.0f - v) * static_cast<float>(px.height)) / th);
    };

    Color tint = material ? r->color_ * material->color() : r->color_;
    SDL_Color color = tint.ToSdl();
    // A fully transparent renderer yields no quads, so it does not count as submitted or drawn.
    if (color.a == 0) continue;
    float z = m.translation.z;
    bool any = false;
    for (int iy = 0; iy < ny; ++iy) {
      for (int ix = 0; ix < nx; ++ix) {
        const Cut& cx = cutsX[ix];
        const Cut& cy = cutsY[iy];
        Quad q{r->sortingOrder_, z, r->serial_, static_cast<uint32_t>(quads_.size()), texture,
               {corner(cx.from, cy.from), corner(cx.to, cy.from), corner(cx.to, cy.to), corner(cx.from, cy.to)},
               {uvOf(cx.texFrom, cy.texFrom), uvOf(cx.texTo, cy.texFrom), uvOf(cx.texTo, cy.texTo),
                uvOf(cx.texFrom, cy.texTo)},
               color};
        // Each piece is tested again, since a large tiled area may overlap the view with only a
        // few of its repetitions.
        if (!view.Overlaps(bounds(q.corners))) continue;
        order_.push_back(static_cast<uint32_t>(quads_.size()));
        quads_.push_back(q);
        any = true;
      }
    }
    if (any) {
      ++submittedRenderers_;
      r->drawnFrame_ = g_lastDrawnFrame;
    }
  }

  // std::sort does not keep equal elements in order, so the comparison ends with sequence, which
  // is unique per quad; overlapping quads therefore cannot swap places between frames of an
  // unchanged scene.
  std::sort(order_.begin(), order_.end(), [this](uint32_t a, uint32_t b) {
    const Quad& x = quads_[a];
    const Quad& y = quads_[b];
    if (x.sortingOrder != y.sortingOrder) return x.sortingOrder < y.sortingOrder;
    if (x.z != y.z) return x.z > y.z;  // far first
    // Among equals, one texture after another: fewer batches, and creation order within each.
    if (x.texture != y.texture) return x.texture->id() < y.texture->id();
    if (x.serial != y.serial) return x.serial < y.serial;
    return x.sequence < y.sequence;
  });
}

// Needs the camera state that Collect used, or the culling will not match. With the eye at (1, 0),
// 32 pixels per unit and an 800 by 600 screen, the corner (3, 1) lands at (464, 332).
void WorldPass::Emit(GeometryBatch& batch, const Camera& camera) const {
  Vector3 eye = camera.transform().position();
  float pixelsPerUnit = 1.0f / camera.unitsPerPixel();
  Vector2 centre(0.5f * static_cast<float>(Screen::width()), 0.5f * static_cast<float>(Screen::height()));
  for (uint32_t index : order_) {
    const Quad& q = quads_[index];
    Vector2 screen[4];
    for (int i = 0; i < 4; ++i) screen[i] = (q.corners[i] - Vector2(eye)) * pixelsPerUnit + centre;
    batch.AddQuad(q.texture, screen, q.uv, q.color);
  }
}

}  // namespace engine
