#include "engine/ui/text/text.h"

#include <cmath>

#include "engine/core/log.h"
#include "engine/ui/text/utf8.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_registry.h"

namespace engine {

Text::Text() { raycastTarget_ = false; }

const FontPtr& Text::font() const {
  if (font_) return font_;
  static const FontPtr& fallback = Font::Default();
  return fallback;
}

const Font& Text::EffectiveFont() const {
  // The localized asset keeps its fonts alive, so the reference outlives the copy.
  if (!localizedFont_.empty())
    if (FontPtr localized = localizedFont_.Get()) return *localized;
  return *font();
}

void Text::SetText(std::string text) {
  if (text == text_) return;
  text_ = std::move(text);
  detail::MarkLayoutChanged();
}

void Text::AssignText(std::string_view text) {
  if (text == text_) return;
  text_.assign(text);
  detail::MarkLayoutChanged();
}

void Text::SetFont(FontPtr font) {
  font_ = std::move(font);
  detail::MarkLayoutChanged();
}

void Text::SetLocalizedFont(LocalizedFont font) {
  localizedFont_ = std::move(font);
  detail::MarkLayoutChanged();
}

void Text::SetDirection(TextDirection direction) {
  direction_ = direction;
  detail::MarkLayoutChanged();
}

void Text::OnEnable() { detail::MarkLayoutChanged(); }
void Text::OnDisable() { detail::MarkLayoutChanged(); }

void Text::SetFontSize(int size) {
  if (size < 1) {
    Log::Error("A text's font size must be at least 1; it keeps its size");
    return;
  }
  fontSize_ = size;
  detail::MarkLayoutChanged();
}

void Text::SetLineSpacing(float spacing) {
  if (!std::isfinite(spacing) || spacing <= 0.0f) {
    Log::Error("A text's line spacing must be finite and above 0");
    return;
  }
  lineSpacing_ = spacing;
  detail::MarkLayoutChanged();
}

// The anchors are declared in rows of three, so the remainder gives the column: MiddleRight is 5,
// and 5 % 3 is 2, which is Right. Populate takes the row from 5 / 3 = 1. Reordering TextAnchor
// breaks both.
HorizontalAlignment Text::horizontal() const {
  switch (static_cast<int>(alignment_) % 3) {
    case 0: return HorizontalAlignment::Left;
    case 1: return HorizontalAlignment::Center;
    default: return HorizontalAlignment::Right;
  }
}

Vector2 Text::preferredSize() const {
  const Font& font = EffectiveFont();
  bool same = measured_.font == &font && measured_.pixelSize == fontSize_ && measured_.lineSpacing == lineSpacing_ &&
              measured_.direction == direction_ && measured_.text == text_;
  if (!same) {
    measured_ = Key{text_, &font, fontSize_, 0, 0, 0, lineSpacing_, direction_, HorizontalAlignment::Left};
    TextLayout layout = LayoutText(text_, font, {fontSize_, 0, direction_, lineSpacing_});
    ++timesShaped_;
    preferred_ = Vector2(static_cast<float>(layout.width), static_cast<float>(layout.height));
  }
  return preferred_;
}

void Text::LayOut(const Font& font) {
  const Key& key = drawn_;
  auto layOut = [&](std::string_view text, int pixelSize) {
    ++timesShaped_;
    return LayoutText(text, font, {pixelSize, key.maxWidth, key.direction, key.lineSpacing});
  };
  layout_ = layOut(key.text, key.pixelSize);
  if (key.fitWidth <= 0 || layout_.width <= key.fitWidth) return;

  // Smaller: the width shrinks about in step with the size, so each guess lands near.
  int size = key.pixelSize;
  while (layout_.width > key.fitWidth && size > key.minPixelSize) {
    int guess = static_cast<int>(static_cast<long long>(size) * key.fitWidth / std::max(1, layout_.width));
    size = std::clamp(guess, key.minPixelSize, size - 1);
    layout_ = layOut(key.text, size);
  }
  if (layout_.width <= key.fitWidth) return;

  // Still too wide at the smallest size: the longest start that fits with an ellipsis.
  const std::u32string codepoints = Utf8::Decode(key.text);
  std::string shown;
  auto cut = [&](size_t kept) {
    size_t end = kept;
    while (end > 0 && (codepoints[end - 1] == U' ' || codepoints[end - 1] == U'\u200c')) --end;
    shown = Utf8::Encode(std::u32string_view(codepoints).substr(0, end)) + "\u2026";
  };
  size_t fits = 0, tooLong = codepoints.size();
  while (tooLong - fits > 1) {
    size_t middle = (fits + tooLong) / 2;
    cut(middle);
    if (layOut(shown, size).width <= key.fitWidth) fits = middle;
    else tooLong = middle;
  }
  cut(fits);
  layout_ = layOut(shown, size);
}

void Text::Populate(UiMesh& mesh) {
  RectTransform* rect = rectTransform();
  if (!rect) return;
  const Font& font = EffectiveFont();
  float k = std::max(1e-3f, mesh.canvasPixelsPerUnit());
  Rect area = rect->rect();
  int column = static_cast<int>(alignment_) % 3;
  int row = static_cast<int>(alignment_) / 3;
  if (text_.empty()) {
    caretHeight_ = static_cast<float>(fontSize_) * 1.2f;
    float x = column == 0 ? area.x : column == 1 ? area.center().x : area.max().x;
    float y = row == 0 ? area.max().y - caretHeight_ : row == 1 ? area.center().y - 0.5f * caretHeight_ : area.y;
    caretPosition_ = {x, y};
    drawnRect_ = {x, y, 0.0f, 0.0f};
    return;
  }
  int pixelSize = std::max(1, static_cast<int>(std::lround(static_cast<float>(fontSize_) * k)));
  int width = std::max(1, static_cast<int>(std::floor(area.width * k)));
  int maxWidth = wrap_ ? width : 0;
  int fitWidth = !wrap_ && minFontSize_ > 0 ? width : 0;
  int minPixelSize = fitWidth ? std::max(1, static_cast<int>(std::lround(static_cast<float>(minFontSize_) * k))) : 0;
  // Compared field by field: building a key would copy the text every frame.
  bool same = drawn_.font == &font && drawn_.pixelSize == pixelSize && drawn_.maxWidth == maxWidth &&
              drawn_.fitWidth == fitWidth && drawn_.minPixelSize == minPixelSize &&
              drawn_.lineSpacing == lineSpacing_ && drawn_.direction == direction_ &&
              drawn_.alignment == horizontal() && drawn_.text == text_;
  if (!same) {
    drawn_ = Key{text_, &font, pixelSize, maxWidth, fitWidth, minPixelSize, lineSpacing_, direction_, horizontal()};
    LayOut(font);
    raster_ = Texture::FromSurface(RasterizeText(layout_, font, drawn_.alignment), "text");
  }
  if (!raster_) return;

  Vector2 size = Vector2(static_cast<float>(raster_->width()), static_cast<float>(raster_->height())) / k;
  float x = column == 0 ? area.x : column == 1 ? area.center().x - 0.5f * size.x : area.max().x - size.x;
  float y = row == 0 ? area.max().y - size.y : row == 1 ? area.center().y - 0.5f * size.y : area.y;
  drawnRect_ = {x, y, size.x, size.y};
  Vector2 corners[4] = {{x, y}, {x + size.x, y}, {x + size.x, y + size.y}, {x, y + size.y}};
  Vector2 uv[4] = {{0.0f, 1.0f}, {1.0f, 1.0f}, {1.0f, 0.0f}, {0.0f, 0.0f}};
  mesh.Quad(raster_.get(), corners, uv, color_, true);

  // The end of the text: after the last line in its reading direction.
  const TextLine& last = layout_.lines.back();
  int shift = drawn_.alignment == HorizontalAlignment::Left     ? 0
              : drawn_.alignment == HorizontalAlignment::Center ? (layout_.width - last.width) / 2
                                                             : layout_.width - last.width;
  float endPixel = static_cast<float>(last.rightToLeft ? shift : shift + last.width);
  int lines = static_cast<int>(layout_.lines.size());
  caretHeight_ = static_cast<float>(layout_.ascent) / k * 1.25f;
  float baselineFromTop = static_cast<float>((lines - 1) * layout_.lineHeight + layout_.ascent) / k;
  caretPosition_ = {x + endPixel / k, y + size.y - baselineFromTop - 0.25f * caretHeight_};
}

}  // namespace engine
