/*
 * Turns UTF-8 text into positioned glyph runs. LayoutText cuts the decoded text at newlines; for
 * each paragraph Analyse finds the level, script and face of every code point, BreakLines chooses
 * line ranges by measuring, and BuildLine cuts each range into runs, orders them visually and
 * places them. These steps share the paragraph's Analysis, indexed by code point. Line height and
 * ascent come last, since they depend on which faces the runs ended up using.
 */
#include "engine/ui/text/text_layout.h"

#include <SDL2/SDL_ttf.h>
#include <fribidi/fribidi.h>
#include <harfbuzz/hb.h>

#include <algorithm>
#include <cmath>

#include "engine/ui/text/font.h"
#include "engine/ui/text/utf8.h"

namespace engine {
namespace {

bool IsNeutralScript(hb_script_t script) {
  return script == HB_SCRIPT_COMMON || script == HB_SCRIPT_INHERITED || script == HB_SCRIPT_UNKNOWN;
}

// 0x200B is the zero-width space, which allows a break without showing a gap. IsWhitespace leaves
// it out, so it is not trimmed at a line's end.
bool IsBreakAfter(char32_t cp) { return cp == U' ' || cp == U'\t' || cp == 0x200B; }
bool IsWhitespace(char32_t cp) { return cp == U' ' || cp == U'\t'; }

std::string ScriptTag(hb_script_t script) {
  char tag[5] = {};
  // Writes four characters and no terminator; the fifth, zeroed element ends the string.
  hb_tag_to_string(hb_script_to_iso15924_tag(script), tag);
  return tag;
}

// Per code point of one paragraph: what decides which run it belongs to.
struct Analysis {
  // The lists run in parallel: index i is the same code point in each.
  std::u32string text;
  std::vector<FriBidiLevel> levels;
  std::vector<hb_script_t> scripts;
  std::vector<int> faces;
  bool rightToLeft = false;
};

Analysis Analyse(std::u32string text, const Font& font, TextDirection direction) {
  Analysis a;
  a.text = std::move(text);
  const auto n = static_cast<FriBidiStrIndex>(a.text.size());
  std::vector<FriBidiChar> chars(a.text.begin(), a.text.end());
  std::vector<FriBidiCharType> types(a.text.size());
  std::vector<FriBidiBracketType> brackets(a.text.size());
  a.levels.assign(a.text.size(), 0);
  fribidi_get_bidi_types(chars.data(), n, types.data());
  fribidi_get_bracket_types(chars.data(), n, types.data(), brackets.data());
  // FRIBIDI_PAR_ON leaves the base open. The level call below reads base and writes back the
  // direction it settled on, which is why rightToLeft is read only after it.
  FriBidiParType base = direction == TextDirection::LeftToRight   ? FRIBIDI_PAR_LTR
                        : direction == TextDirection::RightToLeft ? FRIBIDI_PAR_RTL
                                                                  : FRIBIDI_PAR_ON;
  // A zero answer means FriBidi ran out of memory; the levels then stay 0 (left to right).
  if (n > 0 && fribidi_get_par_embedding_levels_ex(types.data(), brackets.data(), n, &base, a.levels.data()) == 0)
    std::fill(a.levels.begin(), a.levels.end(), FriBidiLevel{0});
  a.rightToLeft = base == FRIBIDI_PAR_RTL || base == FRIBIDI_PAR_WRTL;

  // Neutral characters (spaces, digits, punctuation) take the script and face of
  // the strong text before them, or after them at the start.
  hb_unicode_funcs_t* unicode = hb_unicode_funcs_get_default();
  const size_t count = a.text.size();
  a.scripts.resize(count);
  a.faces.assign(count, -1);
  std::vector<bool> strong(count);
  for (size_t i = 0; i < count; ++i) {
    a.scripts[i] = hb_unicode_script(unicode, a.text[i]);
    strong[i] = !IsNeutralScript(a.scripts[i]);
    if (strong[i]) a.faces[i] = font.FaceFor(a.text[i]);
  }
  // A neutral takes its neighbour's script, but its face only when that face has the glyph;
  // otherwise the font picks a face for it, which can cut the run there.
  auto fill = [&](size_t i, size_t from) {
    a.scripts[i] = a.scripts[from];
    a.faces[i] = font.HasGlyph(a.faces[from], a.text[i]) ? a.faces[from] : font.FaceFor(a.text[i]);
  };
  int lastStrong = -1;
  for (size_t i = 0; i < count; ++i) {
    if (strong[i]) lastStrong = static_cast<int>(i);
    else if (lastStrong >= 0) fill(i, static_cast<size_t>(lastStrong));
  }
  // In "(abc" the bracket has nothing strong before it, so this backward pass lends it the script
  // of the a.
  int nextStrong = -1;
  for (size_t i = count; i-- > 0;) {
    if (strong[i]) nextStrong = static_cast<int>(i);
    else if (a.faces[i] < 0 && nextStrong >= 0) fill(i, static_cast<size_t>(nextStrong));
  }
  // No strong character in the whole paragraph, as in "123": the script is common and each
  // character gets its own face.
  for (size_t i = 0; i < count; ++i)
    if (a.faces[i] < 0) a.scripts[i] = HB_SCRIPT_COMMON, a.faces[i] = font.FaceFor(a.text[i]);
  return a;
}

struct Shaping {
  const Font& font;
  int pixelSize;

  // Direction and script are settings on the TTF_Font itself and outlast the call, so they are set
  // again before each measurement; a run measured with the previous run's settings could get
  // another width.
  TTF_Font* Prepare(int face, bool rightToLeft, const std::string& script) const {
    TTF_Font* ttf = font.Face(face, pixelSize);
    if (!ttf) return nullptr;
    TTF_SetFontDirection(ttf, rightToLeft ? TTF_DIRECTION_RTL : TTF_DIRECTION_LTR);
    TTF_SetFontScriptName(ttf, script.c_str());
    return ttf;
  }

  int Width(int face, bool rightToLeft, const std::string& script, const std::string& utf8) const {
    TTF_Font* ttf = Prepare(face, rightToLeft, script);
    int w = 0, h = 0;
    if (ttf && !utf8.empty()) TTF_SizeUTF8(ttf, utf8.c_str(), &w, &h);
    return w;
  }

  std::vector<uint32_t> Glyphs(int face, bool rightToLeft, const std::string& script, const std::string& utf8) const {
    std::vector<uint32_t> glyphs;
    hb_font_t* shaper = font.Shaper(face);
    if (!shaper || utf8.empty()) return glyphs;
    hb_buffer_t* buffer = hb_buffer_create();
    hb_buffer_add_utf8(buffer, utf8.data(), static_cast<int>(utf8.size()), 0, static_cast<int>(utf8.size()));
    hb_buffer_set_direction(buffer, rightToLeft ? HB_DIRECTION_RTL : HB_DIRECTION_LTR);
    hb_buffer_set_script(buffer, hb_script_from_string(script.c_str(), -1));
    hb_buffer_guess_segment_properties(buffer);
    hb_shape(shaper, buffer, nullptr, 0);
    unsigned int count = 0;
    hb_glyph_info_t* info = hb_buffer_get_glyph_infos(buffer, &count);
    // After shaping, codepoint holds a glyph index of the face, no longer a character.
    for (unsigned int i = 0; i < count; ++i) glyphs.push_back(info[i].codepoint);
    hb_buffer_destroy(buffer);
    return glyphs;
  }
};

// Splits [from, to) of a paragraph into runs of one level, script and face.
std::vector<GlyphRun> Itemize(const Analysis& a, const std::vector<FriBidiLevel>& levels, size_t from, size_t to) {
  // Levels are passed apart from the analysis because BuildLine changes those of trailing spaces
  // for one line only.
  std::vector<GlyphRun> runs;
  size_t i = from;
  while (i < to) {
    size_t j = i + 1;
    while (j < to && levels[j] == levels[i] && a.scripts[j] == a.scripts[i] && a.faces[j] == a.faces[i]) ++j;
    GlyphRun run;
    run.text = Utf8::Encode(std::u32string_view(a.text).substr(i, j - i));
    run.start = static_cast<int>(i);
    run.length = static_cast<int>(j - i);
    run.level = levels[i];
    run.rightToLeft = (levels[i] & 1) != 0;
    run.script = ScriptTag(a.scripts[i]);
    run.face = a.faces[i];
    runs.push_back(std::move(run));
    i = j;
  }
  return runs;
}

// Rule L2 of the bidirectional algorithm, on whole runs.
void ReorderVisually(std::vector<GlyphRun>& runs) {
  if (runs.empty()) return;
  // With no odd level lowestOdd stays 255, the loop below does not run and the order is kept.
  int highest = 0, lowestOdd = 255;
  for (const GlyphRun& r : runs) {
    highest = std::max(highest, r.level);
    if (r.level & 1) lowestOdd = std::min(lowestOdd, r.level);
  }
  // From the highest level down, each stretch at or above the level is reversed. Runs A B C with
  // levels 1 2 2 become A C B at level 2 and B C A at level 1: the left-to-right pair B C keeps
  // its order, and A, read first, ends up on the right.
  for (int level = highest; level >= lowestOdd; --level) {
    size_t i = 0;
    while (i < runs.size()) {
      if (runs[i].level < level) {
        ++i;
        continue;
      }
      size_t j = i;
      while (j < runs.size() && runs[j].level >= level) ++j;
      std::reverse(runs.begin() + static_cast<long>(i), runs.begin() + static_cast<long>(j));
      i = j;
    }
  }
}

// Where lines start and end within a paragraph (code point ranges).
std::vector<std::pair<size_t, size_t>> BreakLines(const Analysis& a, const Shaping& shaping, int maxWidth) {
  const size_t n = a.text.size();
  std::vector<std::pair<size_t, size_t>> lines;
  // An empty paragraph still gives one empty range, so a blank line keeps its height.
  if (maxWidth <= 0 || n == 0) {
    lines.emplace_back(0, n);
    return lines;
  }
  // Cuts at the same places as Itemize, since each piece must be measured with its own face,
  // direction and script.
  auto measure = [&](size_t from, size_t to) {
    int width = 0;
    size_t i = from;
    while (i < to) {
      size_t j = i + 1;
      while (j < to && a.levels[j] == a.levels[i] && a.scripts[j] == a.scripts[i] && a.faces[j] == a.faces[i]) ++j;
      std::string piece = Utf8::Encode(std::u32string_view(a.text).substr(i, j - i));
      width += shaping.Width(a.faces[i], (a.levels[i] & 1) != 0, ScriptTag(a.scripts[i]), piece);
      i = j;
    }
    return width;
  };
  size_t lineStart = 0;
  int lineWidth = 0;
  size_t chunkStart = 0;
  while (chunkStart < n) {
    size_t chunkEnd = chunkStart;
    while (chunkEnd < n && !IsBreakAfter(a.text[chunkEnd])) ++chunkEnd;
    size_t inkEnd = chunkEnd;  // the chunk without its trailing spaces
    while (chunkEnd < n && IsBreakAfter(a.text[chunkEnd])) ++chunkEnd;
    int ink = measure(chunkStart, inkEnd);
    // Trailing spaces do not force a break, only the next word's ink does. At maxWidth 100, a line
    // of 70 and a word of 40 make 110, so the word opens a new line. A line still at width 0 takes
    // any word, so one wider than maxWidth overflows instead of being split.
    if (lineWidth > 0 && lineWidth + ink > maxWidth) {
      // The spaces before the break are left out of both lines; they would shift centred or
      // right-aligned text.
      size_t end = chunkStart;
      while (end > lineStart && IsWhitespace(a.text[end - 1])) --end;
      lines.emplace_back(lineStart, end);
      lineStart = chunkStart;
      lineWidth = 0;
    }
    lineWidth += ink + measure(inkEnd, chunkEnd);
    chunkStart = chunkEnd;
  }
  lines.emplace_back(lineStart, n);
  return lines;
}

TextLine BuildLine(const Analysis& a, const Shaping& shaping, size_t from, size_t to) {
  TextLine line;
  line.rightToLeft = a.rightToLeft;
  // Rule L1: whitespace at the end of a line takes the paragraph's level.
  std::vector<FriBidiLevel> levels = a.levels;
  FriBidiLevel base = a.rightToLeft ? 1 : 0;
  // In a right-to-left paragraph a space after a Latin word goes to level 1 and so lands at the
  // line's left end instead of inside the word's run.
  for (size_t i = to; i > from && IsWhitespace(a.text[i - 1]); --i) levels[i - 1] = base;
  line.runs = Itemize(a, levels, from, to);
  ReorderVisually(line.runs);
  int x = 0;
  for (GlyphRun& run : line.runs) {
    run.x = x;
    run.width = shaping.Width(run.face, run.rightToLeft, run.script, run.text);
    run.glyphs = shaping.Glyphs(run.face, run.rightToLeft, run.script, run.text);
    x += run.width;
  }
  line.width = x;
  return line;
}

}  // namespace

TextLayout LayoutText(std::string_view text, const Font& font, const TextStyle& style) {
  TextLayout layout;
  layout.pixelSize = std::max(1, style.pixelSize);
  // Without a face nothing can be measured; the caller gets a layout with no lines and size 0.
  if (font.faceCount() == 0) return layout;
  Shaping shaping{font, layout.pixelSize};

  std::u32string all = Utf8::Decode(text);
  std::vector<bool> facesUsed(static_cast<size_t>(font.faceCount()), false);
  size_t paragraphStart = 0;
  // The <= lets empty text, and text that ends in a newline, yield a last empty paragraph: "a\n"
  // has size 2, and the pass starting at 2 adds the second line.
  while (paragraphStart <= all.size()) {
    size_t paragraphEnd = all.find(U'\n', paragraphStart);
    if (paragraphEnd == std::u32string::npos) paragraphEnd = all.size();
    std::u32string paragraph = all.substr(paragraphStart, paragraphEnd - paragraphStart);
    if (!paragraph.empty() && paragraph.back() == U'\r') paragraph.pop_back();
    Analysis analysis = Analyse(std::move(paragraph), font, style.direction);
    for (auto [from, to] : BreakLines(analysis, shaping, style.maxWidth)) {
      layout.lines.push_back(BuildLine(analysis, shaping, from, to));
      for (const GlyphRun& run : layout.lines.back().runs) facesUsed[static_cast<size_t>(run.face)] = true;
    }
    paragraphStart = paragraphEnd + 1;
  }

  // Line metrics come from the faces that draw something (the first when none does),
  // so Latin text is not spaced for the taller Persian face.
  if (std::find(facesUsed.begin(), facesUsed.end(), true) == facesUsed.end()) facesUsed[0] = true;
  int ascent = 0, descent = 0, skip = 0;
  for (int face = 0; face < font.faceCount(); ++face) {
    if (!facesUsed[static_cast<size_t>(face)]) continue;
    TTF_Font* ttf = font.Face(face, layout.pixelSize);
    if (!ttf) continue;
    ascent = std::max(ascent, TTF_FontAscent(ttf));
    // SDL_ttf reports the descent as a negative number below the baseline.
    descent = std::max(descent, -TTF_FontDescent(ttf));
    skip = std::max(skip, TTF_FontLineSkip(ttf));
  }
  layout.ascent = ascent;
  // One height for the whole layout, so lines stay evenly spaced whatever faces they use. With
  // skip 30, ascent 22, descent 7 and spacing 1.5 it is 45; three lines are then 2 * 45 + 29 = 119
  // high, as the last has no gap after it.
  layout.lineHeight = static_cast<int>(std::lround(std::max(skip, ascent + descent) * std::max(0.1f, style.lineSpacing)));
  for (const TextLine& line : layout.lines) layout.width = std::max(layout.width, line.width);
  int count = static_cast<int>(layout.lines.size());
  layout.height = count > 0 ? (count - 1) * layout.lineHeight + ascent + descent : 0;
  return layout;
}

}  // namespace engine
