/*
 * Turns an image's settings into textured quads or a triangle fan in a UiMesh. Populate picks the
 * texture and colour, may shrink the area to the sprite's aspect ratio, and hands over by image
 * type. A horizontal or vertical fill goes back through the sliced path with a smaller rectangle
 * to keep, while a radial fill builds its own fan. Shapes are worked out as fractions of the area,
 * and UvRect maps the same kind of fractions to texture coordinates, so cutting the shape cuts the
 * picture with it.
 */
#include "engine/ui/image.h"

#include <cmath>

#include "engine/core/log.h"
#include "engine/ui/rect_transform.h"

namespace engine {
namespace {

// A rectangle of a sprite's texture in SDL texture coordinates (v from the top).
struct UvRect {
  float u0, v0, u1, v1;  // u0/v0: the sprite's bottom-left corner
  // Maps a 0..1 fraction with y up to texture coordinates; v0 is normally the larger v, as v
  // counts down from the top.
  Vector2 At(Vector2 f) const { return {u0 + (u1 - u0) * f.x, v0 + (v1 - v0) * f.y}; }
};

// Falls back to the whole texture when it isn't the sprite's own, as when a material replaces it,
// since the sprite's rectangle means nothing there. A 64x64 rectangle at (32, 0) in a 128x128
// texture gives u 0.25 to 0.75 and v 0.5 to 0.
UvRect UvOf(const Sprite* sprite, const Texture* texture) {
  if (!sprite || !texture || sprite->texture().get() != texture) return {0.0f, 1.0f, 1.0f, 0.0f};
  const PixelRect& r = sprite->rect();
  float w = static_cast<float>(texture->width()), h = static_cast<float>(texture->height());
  return {static_cast<float>(r.x) / w, static_cast<float>(r.y + r.height) / h, static_cast<float>(r.x + r.width) / w,
          static_cast<float>(r.y) / h};
}

// f0 and f1 are the lower-left and upper-right corners as fractions of the area. Corners and
// texture coordinates must be listed in the same order, here counterclockwise from the bottom
// left.
void QuadOf(UiMesh& mesh, Texture* texture, const Rect& area, const UvRect& uv, Vector2 f0, Vector2 f1,
            const Color& color) {
  Vector2 lo = area.min() + f0 * area.size(), hi = area.min() + f1 * area.size();
  Vector2 corners[4] = {{lo.x, lo.y}, {hi.x, lo.y}, {hi.x, hi.y}, {lo.x, hi.y}};
  Vector2 uvs[4] = {uv.At({f0.x, f0.y}), uv.At({f1.x, f0.y}), uv.At({f1.x, f1.y}), uv.At({f0.x, f1.y})};
  mesh.Quad(texture, corners, uvs, color);
}

}  // namespace

void Image::SetFillAmount(float amount) {
  // Tested before the clamp, so infinity is refused rather than turned into a full image.
  if (!std::isfinite(amount)) {
    Log::Error("An image's fill amount must be finite; it keeps its value");
    return;
  }
  fillAmount_ = Mathf::Clamp01(amount);
}

void Image::SetPixelsPerUnitMultiplier(float multiplier) {
  // PopulateSliced divides by this value, so zero must not get in.
  if (!std::isfinite(multiplier) || multiplier <= 0.0f) {
    Log::Error("An image's pixels-per-unit multiplier must be finite and above 0");
    return;
  }
  borderScale_ = multiplier;
}

void Image::SetNativeSize() {
  RectTransform* rect = rectTransform();
  if (!rect || !sprite_) return;
  // A 200x80 pixel sprite at 50 pixels per unit becomes 400x160.
  float scale = 100.0f / sprite_->pixelsPerUnit();
  rect->SetSize(Vector2(static_cast<float>(sprite_->rect().width), static_cast<float>(sprite_->rect().height)) * scale);
}

void Image::Populate(UiMesh& mesh) {
  RectTransform* rect = rectTransform();
  if (!rect) return;
  Rect area = rect->rect();
  Texture* texture = material_ && material_->mainTexture() ? material_->mainTexture().get()
                     : sprite_                             ? sprite_->texture().get()
                                                           : nullptr;
  Color color = material_ ? color_ * material_->color() : color_;

  // The size tests keep the aspect division below from dividing by zero.
  if (preserveAspect_ && sprite_ && type_ != ImageType::Sliced && sprite_->rect().width > 0 &&
      sprite_->rect().height > 0) {
    float aspect = static_cast<float>(sprite_->rect().width) / static_cast<float>(sprite_->rect().height);
    // The tighter axis decides: aspect 2 in a 300x100 area gives 200x100. The spare 100 is then
    // shared by the pivot, so a pivot of 0.5 leaves 50 on each side.
    Vector2 fitted = area.width / area.height > aspect ? Vector2(area.height * aspect, area.height)
                                                       : Vector2(area.width, area.width / aspect);
    Vector2 offset = (area.size() - fitted) * rect->pivot();
    area = {area.x + offset.x, area.y + offset.y, fitted.x, fitted.y};
  }

  switch (type_) {
    case ImageType::Simple:
      QuadOf(mesh, texture, area, UvOf(sprite_.get(), texture), Vector2(0.0f), Vector2(1.0f), color);
      break;
    case ImageType::Sliced:
      PopulateSliced(mesh, area, area, texture, color);
      break;
    case ImageType::Filled:
      PopulateFilled(mesh, area, texture, color);
      break;
  }
}

// The slices are laid out over the full area and only then cut to `keep`, so a half-full bar keeps
// its corner sizes instead of squeezing them.
void Image::PopulateSliced(UiMesh& mesh, const Rect& area, const Rect& keep, Texture* texture, const Color& color) {
  UvRect uv = UvOf(sprite_.get(), texture);
  // The border is measured on the sprite's own texture, so another texture gets a single quad. If
  // `keep` is the left 40% of the area, f1 is (0.4, 1).
  if (!sprite_ || !sprite_->hasBorder() || sprite_->texture().get() != texture) {
    Vector2 f0 = (keep.min() - area.min()) / area.size(), f1 = (keep.max() - area.min()) / area.size();
    QuadOf(mesh, texture, area, uv, f0, f1, color);
    return;
  }
  const Vector4& border = sprite_->border();  // left, bottom, right, top in pixels
  // A 20 pixel border at 100 pixels per unit with a multiplier of 2 becomes 10 units.
  float toUnits = 100.0f / sprite_->pixelsPerUnit() / borderScale_;
  Vector2 lowSide(border.x * toUnits, border.y * toUnits);
  Vector2 highSide(border.z * toUnits, border.w * toUnits);
  // Borders wider than the rectangle shrink together, as a small button should.
  for (int axis = 0; axis < 2; ++axis) {
    float total = lowSide[axis] + highSide[axis];
    float room = area.size()[axis];
    // Borders of 30 and 30 in a width of 40 are scaled by 40/60 to 20 each, leaving no centre. The
    // second test avoids dividing by zero on an axis without a border.
    if (total > room && total > 0.0f) {
      lowSide[axis] *= room / total;
      highSide[axis] *= room / total;
    }
  }
  Vector2 spritePixels(static_cast<float>(sprite_->rect().width), static_cast<float>(sprite_->rect().height));
  // The four cut lines per axis, as fractions of the area here and of the sprite below. A 10 pixel
  // border on a 50 pixel sprite sits at 0.2 in the sprite, but at 0.05 of a 200 unit area when one
  // pixel is one unit.
  float xs[4] = {0.0f, lowSide.x / area.width, 1.0f - highSide.x / area.width, 1.0f};
  float ys[4] = {0.0f, lowSide.y / area.height, 1.0f - highSide.y / area.height, 1.0f};
  float us[4] = {0.0f, border.x / spritePixels.x, 1.0f - border.z / spritePixels.x, 1.0f};
  float vs[4] = {0.0f, border.y / spritePixels.y, 1.0f - border.w / spritePixels.y, 1.0f};
  for (int j = 0; j < 3; ++j) {
    for (int i = 0; i < 3; ++i) {
      // Empty slices must be skipped, because hi - lo is a divisor further down.
      if (xs[i + 1] <= xs[i] || ys[j + 1] <= ys[j]) continue;
      Vector2 lo = area.min() + Vector2(xs[i], ys[j]) * area.size();
      Vector2 hi = area.min() + Vector2(xs[i + 1], ys[j + 1]) * area.size();
      Vector2 t0(us[i], vs[j]), t1(us[i + 1], vs[j + 1]);
      // Cut to the kept part, moving the texture coordinates along.
      Vector2 cutLo = glm::max(lo, keep.min()), cutHi = glm::min(hi, keep.max());
      if (cutLo.x >= cutHi.x || cutLo.y >= cutHi.y) continue;
      Vector2 c0 = t0 + (t1 - t0) * (cutLo - lo) / (hi - lo);
      // For a slice from x 20 to 180 cut at 100, (100 - 20) / 160 = 0.5, so its texture coordinate
      // ends halfway too.
      Vector2 c1 = t0 + (t1 - t0) * (cutHi - lo) / (hi - lo);
      Vector2 corners[4] = {{cutLo.x, cutLo.y}, {cutHi.x, cutLo.y}, {cutHi.x, cutHi.y}, {cutLo.x, cutHi.y}};
      Vector2 uvs[4] = {uv.At({c0.x, c0.y}), uv.At({c1.x, c0.y}), uv.At({c1.x, c1.y}), uv.At({c0.x, c1.y})};
      mesh.Quad(texture, corners, uvs, color);
    }
  }
}

void Image::PopulateFilled(UiMesh& mesh, const Rect& area, Texture* texture, const Color& color) {
  if (fillAmount_ <= 0.0f) return;
  UvRect uv = UvOf(sprite_.get(), texture);
  float f = fillAmount_;
  if (fillMethod_ == FillMethod::Horizontal || fillMethod_ == FillMethod::Vertical) {
    Rect keep = area;
    if (fillMethod_ == FillMethod::Horizontal) {
      keep.width = area.width * f;
      // Other origins leave the kept part at the left edge. For an area from 0 to 200 and an
      // amount of 0.25, Right keeps 150 to 200.
      if (fillOrigin_ == FillOrigin::Right) keep.x = area.max().x - keep.width;
    } else {
      keep.height = area.height * f;
      if (fillOrigin_ == FillOrigin::Top) keep.y = area.max().y - keep.height;
    }
    PopulateSliced(mesh, area, keep, texture, color);
    return;
  }
  // A full turn would start and end the fan at the same border point, so it is drawn as a plain
  // quad.
  if (f >= 1.0f) {
    QuadOf(mesh, texture, area, uv, Vector2(0.0f), Vector2(1.0f), color);
    return;
  }
  // The sweep runs over the rectangle as if it were a square, from the middle of
  // the origin's side, so a quarter fill always ends at a corner.
  float start = fillOrigin_ == FillOrigin::Right    ? 0.0f
                : fillOrigin_ == FillOrigin::Top    ? 90.0f
                : fillOrigin_ == FillOrigin::Left   ? 180.0f
                                                    : 270.0f;
  // Angles grow counterclockwise, from 0 at the right side, so clockwise counts down.
  float direction = fillClockwise_ ? -1.0f : 1.0f;
  float sweep = f * 360.0f;
  // Pushes a point of the unit circle out to the square by dividing by its larger component: 45°
  // gives (1, 1), 0° gives (1, 0.5).
  auto onBorder = [](float degrees) {
    float a = degrees * Mathf::Deg2Rad;
    Vector2 d(std::cos(a), std::sin(a));
    float k = 1.0f / std::max(std::abs(d.x), std::abs(d.y));
    return Vector2(0.5f) + 0.5f * d * k;  // 0..1 within the rectangle
  };
  // Less than a full turn needs at most seven points: the centre, the start, four corners and the
  // end.
  Vector2 points[12], uvs[12];
  int n = 0;
  auto add = [&](Vector2 fraction) {
    points[n] = area.min() + fraction * area.size();
    uvs[n] = uv.At(fraction);
    ++n;
  };
  add(Vector2(0.5f));
  add(onBorder(start));
  // Corners passed on the way (at 45° + k·90°).
  auto wrap = [](float x) {
    // fmod keeps the sign of x, so negative remainders are moved up into 0..90.
    float r = std::fmod(x, 90.0f);
    return r < 0.0f ? r + 90.0f : r;
  };
  // Half a turn clockwise from the top passes the corners after 45° and 135°; the next, at 225°,
  // lies beyond the 180° sweep. The bound on n keeps a slot for the end point.
  for (float passed = 0.0f; n < 11;) {
    float at = start + direction * passed;
    float toCorner = direction > 0.0f ? wrap(45.0f - at) : wrap(at - 45.0f);
    // Standing on a corner gives a distance of about 0; without the jump to the next one, the same
    // corner would be added again.
    if (toCorner < 1e-3f) toCorner = 90.0f;
    // A sweep that ends exactly on a corner leaves that point to the final add, so it isn't
    // doubled.
    if (passed + toCorner >= sweep) break;
    passed += toCorner;
    add(onBorder(start + direction * passed));
  }
  add(onBorder(start + direction * sweep));
  mesh.Fan(texture, points, uvs, n, color);
}

}  // namespace engine
