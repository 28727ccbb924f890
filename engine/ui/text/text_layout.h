#pragma once
// Lays text out in lines of glyph runs, the way a reader sees it: FriBidi gives
// each character its bidirectional level, the text is cut into runs of one level,
// one script and one face, lines are broken at spaces to fit a width, and the runs
// of each line are put in visual order. Each run is shaped by HarfBuzz in its own
// direction and script (Persian letters joined, lam-alef as one ligature), so a
// Persian sentence with digits and a Latin word reads right to left while the
// digits and the word read left to right.
//
// Widths are those SDL_ttf draws with; the result depends only on the text, the
// font and the style, so the same input gives the same runs every time.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Font;

enum class TextDirection {
  Auto,  // from the first strong character (left to right when there is none)
  LeftToRight,
  RightToLeft,
};

struct GlyphRun {
  std::string text;           // the run's characters in logical (reading) order
  int start = 0;              // first code point, counted from the start of its paragraph
  int length = 0;             // code points
  int level = 0;              // bidirectional embedding level; odd reads right to left
  bool rightToLeft = false;
  std::string script;         // ISO 15924 tag: "Arab", "Latn", "Zyyy" (common)
  int face = 0;               // index of the font's face that draws it
  int x = 0;                  // left edge within the line, pixels
  int width = 0;              // pixels
  std::vector<uint32_t> glyphs;  // shaped glyph ids, left to right as drawn
};

struct TextLine {
  std::vector<GlyphRun> runs;  // left to right
  int width = 0;
  bool rightToLeft = false;    // the paragraph's base direction
};

struct TextStyle {
  int pixelSize = 16;
  int maxWidth = 0;  // pixels; 0: no wrapping
  TextDirection direction = TextDirection::Auto;
  float lineSpacing = 1.0f;
};

struct TextLayout {
  std::vector<TextLine> lines;
  int width = 0;       // of the widest line
  int height = 0;      // all lines
  int lineHeight = 0;
  int ascent = 0;      // from a line's top to its baseline
  int pixelSize = 0;
};

TextLayout LayoutText(std::string_view text, const Font& font, const TextStyle& style);

}  // namespace engine
