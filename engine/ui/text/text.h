#pragma once
// A UI text label: UTF-8 text in a font, size and colour, aligned in its rectangle,
// optionally wrapped to its width or shrunk to fit it; Persian is shaped and laid
// out right to left (see text_layout.h). The text is shaped and rasterised at the size it appears on
// screen, and only again when the text, the font, the size, the wrap width, the
// alignment or the direction changed: a label whose text stays the same costs one
// textured quad per frame.

#include <algorithm>
#include <memory>
#include <string>
#include <string_view>

#include "engine/i18n/localized_asset.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text/font.h"
#include "engine/ui/text/text_layout.h"
#include "engine/ui/text/text_raster.h"

namespace engine {

enum class TextAnchor {
  UpperLeft, UpperCenter, UpperRight,
  MiddleLeft, MiddleCenter, MiddleRight,
  LowerLeft, LowerCenter, LowerRight,
};

class Text : public Graphic {
 public:
  Text();

  const std::string& text() const { return text_; }
  void SetText(std::string text);
  // The same, into the text's own buffer: a label rewritten often (a list's rows)
  // stops allocating once it has held its longest text.
  void AssignText(std::string_view text);
  // Room for a text of `bytes` bytes, for a label whose longest text is known early.
  void ReserveText(size_t bytes) { text_.reserve(bytes); }
  // The font; null restores the default (Persian with a Latin fallback).
  const FontPtr& font() const;
  void SetFont(FontPtr font);
  // A font per locale, followed whenever the locale changes; it wins over SetFont.
  void SetLocalizedFont(LocalizedFont font);
  int fontSize() const { return fontSize_; }
  // Sizes below 1 are refused with a log line.
  void SetFontSize(int size);
  TextAnchor alignment() const { return alignment_; }
  void SetAlignment(TextAnchor alignment) { alignment_ = alignment; }
  // Wrap lines at spaces to the rectangle's width (otherwise lines overflow it).
  bool wrap() const { return wrap_; }
  void SetWrap(bool wrap) { wrap_ = wrap; }
  // With a minimum size (above 0) a label that does not wrap and is too wide for its
  // rectangle is drawn smaller, down to that size, and what still does not fit is
  // cut with an ellipsis; the text itself stays as it was set. 0 lets lines overflow.
  int minFontSize() const { return minFontSize_; }
  void SetShrinkToFit(int minSize) { minFontSize_ = std::max(0, minSize); }
  float lineSpacing() const { return lineSpacing_; }
  void SetLineSpacing(float spacing);
  TextDirection direction() const { return direction_; }
  void SetDirection(TextDirection direction);

  // The unwrapped size of the text at its font size, in canvas units.
  Vector2 preferredSize() const;
  // The layout of the last drawing (empty until drawn).
  const TextLayout& layout() const { return layout_; }
  // The text was shaped this many times (the drawing and preferredSize each keep one).
  int timesShaped() const { return timesShaped_; }
  // Where the end of the text was last drawn, in the rectangle's space: the bottom
  // of a caret line there, and its height (for an input field's caret).
  Vector2 endCaretPosition() const { return caretPosition_; }
  float caretHeight() const { return caretHeight_; }
  // Where the text was last drawn, in the rectangle's space (empty until drawn).
  const Rect& drawnRect() const { return drawnRect_; }

  void Populate(UiMesh& mesh) override;

 protected:
  // What the text measures is read by the layout pass (see detail::LayoutRevision).
  void OnEnable() override;
  void OnDisable() override;

 private:
  struct Key {
    std::string text;
    const Font* font = nullptr;
    int pixelSize = 0;
    int maxWidth = 0;
    int fitWidth = 0;
    int minPixelSize = 0;
    float lineSpacing = 0.0f;
    TextDirection direction = TextDirection::Auto;
    HorizontalAlignment alignment = HorizontalAlignment::Left;
  };
  const Font& EffectiveFont() const;
  HorizontalAlignment horizontal() const;
  // Lays the drawn key out, shrinking and cutting it to its fit width.
  void LayOut(const Font& font);

  std::string text_;
  FontPtr font_;
  LocalizedFont localizedFont_;
  int fontSize_ = 24;
  TextAnchor alignment_ = TextAnchor::MiddleCenter;
  bool wrap_ = false;
  int minFontSize_ = 0;
  float lineSpacing_ = 1.0f;
  TextDirection direction_ = TextDirection::Auto;

  Key drawn_;
  TextLayout layout_;
  std::shared_ptr<Texture> raster_;
  Rect drawnRect_;
  Vector2 caretPosition_{0.0f};
  float caretHeight_ = 0.0f;
  mutable Key measured_;
  mutable Vector2 preferred_{0.0f};
  mutable int timesShaped_ = 0;
};

}  // namespace engine
