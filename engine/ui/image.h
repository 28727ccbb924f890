#pragma once
// A UI image: a sprite (or a plain colour without one) over the element's
// rectangle, drawn whole, nine-sliced by the sprite's border, or filled part way
// (bars, timers, the experience ring).

#include "engine/render/material.h"
#include "engine/render/sprite.h"
#include "engine/ui/graphic.h"

namespace engine {

enum class ImageType {
  Simple,  // the sprite stretched over the rectangle
  Sliced,  // corners kept, edges and centre stretched (the sprite's border)
  Filled,  // a part of the sprite, by fill method and amount (a bar's part keeps
           // its sprite's nine slices)
};

enum class FillMethod { Horizontal, Vertical, Radial360 };

// Where the fill starts. Horizontal: Left or Right; vertical: Bottom or Top;
// radial: the side of the rectangle the sweep starts from.
enum class FillOrigin { Left = 0, Right = 1, Bottom = 2, Top = 3 };

class Image : public Graphic {
 public:
  const SpritePtr& sprite() const { return sprite_; }
  void SetSprite(SpritePtr sprite) { sprite_ = std::move(sprite); }
  // A material's texture replaces the sprite's and its colour multiplies the image's.
  const MaterialPtr& material() const { return material_; }
  void SetMaterial(MaterialPtr material) { material_ = std::move(material); }

  ImageType type() const { return type_; }
  void SetType(ImageType type) { type_ = type; }
  FillMethod fillMethod() const { return fillMethod_; }
  void SetFillMethod(FillMethod method) { fillMethod_ = method; }
  FillOrigin fillOrigin() const { return fillOrigin_; }
  void SetFillOrigin(FillOrigin origin) { fillOrigin_ = origin; }
  bool fillClockwise() const { return fillClockwise_; }
  void SetFillClockwise(bool clockwise) { fillClockwise_ = clockwise; }
  // 0..1; values outside are clamped, a value that is not finite is refused.
  float fillAmount() const { return fillAmount_; }
  void SetFillAmount(float amount);
  // Keeps the sprite's aspect ratio inside the rectangle (simple and filled images).
  bool preserveAspect() const { return preserveAspect_; }
  void SetPreserveAspect(bool preserve) { preserveAspect_ = preserve; }
  // Scales a sliced image's border (2 halves the corners).
  float pixelsPerUnitMultiplier() const { return borderScale_; }
  void SetPixelsPerUnitMultiplier(float multiplier);

  // Sizes the rectangle to the sprite's pixels (at 100 pixels per unit).
  void SetNativeSize();

  void Populate(UiMesh& mesh) override;

 private:
  // Nine slices, cut off outside `keep` (a part of `area`: a bar filled part way).
  void PopulateSliced(UiMesh& mesh, const struct Rect& area, const struct Rect& keep, Texture* texture,
                      const Color& color);
  void PopulateFilled(UiMesh& mesh, const struct Rect& area, Texture* texture, const Color& color);

  SpritePtr sprite_;
  MaterialPtr material_;
  ImageType type_ = ImageType::Simple;
  FillMethod fillMethod_ = FillMethod::Horizontal;
  FillOrigin fillOrigin_ = FillOrigin::Left;
  bool fillClockwise_ = true;
  float fillAmount_ = 1.0f;
  bool preserveAspect_ = false;
  float borderScale_ = 1.0f;
};

}  // namespace engine
