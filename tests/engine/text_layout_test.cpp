// Persian, digits and Latin in one line: runs, directions, shaping and wrapping.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/text/font.h"
#include "engine/ui/text/text_layout.h"
#include "engine/ui/text/utf8.h"

namespace {

using engine::GlyphRun;
using engine::LayoutText;
using engine::TextLayout;

const engine::Font& Persian() { return *engine::Font::Default(); }

// The runs of a one-line text without the runs that are only spaces.
std::vector<GlyphRun> VisibleRuns(const TextLayout& layout) {
  std::vector<GlyphRun> runs;
  for (const GlyphRun& r : layout.lines.at(0).runs)
    if (r.text.find_first_not_of(' ') != std::string::npos) runs.push_back(r);
  return runs;
}

std::vector<uint32_t> Glyphs(const std::string& text) {
  TextLayout layout = LayoutText(text, Persian(), {.pixelSize = 32});
  std::vector<uint32_t> glyphs;
  for (const GlyphRun& r : layout.lines.at(0).runs) glyphs.insert(glyphs.end(), r.glyphs.begin(), r.glyphs.end());
  return glyphs;
}

TEST(TextLayoutTest, APersianLineReadsRightToLeftWhileDigitsAndLatinReadLeftToRight) {
  ASSERT_EQ(Persian().faceCount(), 2) << "fonts-noto-core and fonts-dejavu-core must be installed";
  // Logical order: salaam, 123, Snake, "la bazi".
  TextLayout layout = LayoutText("سلام 123 Snake لا بازی", Persian(), {.pixelSize = 32});
  ASSERT_EQ(layout.lines.size(), 1u);
  EXPECT_TRUE(layout.lines[0].rightToLeft);

  std::vector<GlyphRun> runs = VisibleRuns(layout);
  ASSERT_EQ(runs.size(), 4u);
  struct Expected {
    std::string text;
    bool rightToLeft;
    std::string script;
    int face;
  };
  // Left to right on screen: the last Persian words, the Latin word, the digits, the first word.
  const Expected expected[] = {{"لا بازی", true, "Arab", 0},
                               {"Snake", false, "Latn", 1},  // the Persian face has no Latin letters
                               {"123", false, "Arab", 0},
                               {"سلام", true, "Arab", 0}};
  for (size_t i = 0; i < runs.size(); ++i) {
    SCOPED_TRACE(expected[i].text);
    EXPECT_EQ(runs[i].text.substr(0, expected[i].text.size()), expected[i].text);
    EXPECT_EQ(runs[i].rightToLeft, expected[i].rightToLeft);
    EXPECT_EQ(runs[i].script, expected[i].script);
    EXPECT_EQ(runs[i].face, expected[i].face);
    EXPECT_GT(runs[i].width, 0);
    if (i > 0) {
      EXPECT_GE(runs[i].x, runs[i - 1].x + runs[i - 1].width);
    }
  }
}

TEST(TextLayoutTest, PersianLettersJoinAndLamAlefIsOneLigature) {
  // Alone, each letter takes its isolated form; in a word its joined forms.
  std::vector<uint32_t> word = Glyphs("سلام");
  std::vector<uint32_t> isolatedSeen = Glyphs("س");
  ASSERT_EQ(isolatedSeen.size(), 1u);
  ASSERT_FALSE(word.empty());
  EXPECT_NE(word.back(), isolatedSeen[0]);  // right to left: the first letter is drawn last
  EXPECT_EQ(Glyphs("لا").size(), 1u);       // lam and alef: one glyph
  EXPECT_EQ(word.size(), 3u);               // seen, lam-alef, meem
  // Latin is never joined: one glyph per letter.
  EXPECT_EQ(Glyphs("Snake").size(), 5u);
}

TEST(TextLayoutTest, TheSameStringGivesTheSameRunsEveryTime) {
  const std::string text = "امتیاز شما: 1250 سکه در حالت Battle Royale!";
  TextLayout a = LayoutText(text, Persian(), {.pixelSize = 28, .maxWidth = 300});
  TextLayout b = LayoutText(text, Persian(), {.pixelSize = 28, .maxWidth = 300});
  ASSERT_EQ(a.lines.size(), b.lines.size());
  for (size_t l = 0; l < a.lines.size(); ++l) {
    ASSERT_EQ(a.lines[l].runs.size(), b.lines[l].runs.size());
    for (size_t r = 0; r < a.lines[l].runs.size(); ++r) {
      const GlyphRun& x = a.lines[l].runs[r];
      const GlyphRun& y = b.lines[l].runs[r];
      EXPECT_EQ(x.text, y.text);
      EXPECT_EQ(x.level, y.level);
      EXPECT_EQ(x.face, y.face);
      EXPECT_EQ(x.x, y.x);
      EXPECT_EQ(x.width, y.width);
      EXPECT_EQ(x.glyphs, y.glyphs);
    }
  }
  EXPECT_EQ(a.width, b.width);
  EXPECT_EQ(a.height, b.height);
}

TEST(TextLayoutTest, WrappingKeepsEveryWordInReadingOrderWithinTheWidth) {
  const std::string text = "این یک متن طولانی است که باید در چند خط شکسته شود";
  const int maxWidth = 220;
  TextLayout layout = LayoutText(text, Persian(), {.pixelSize = 24, .maxWidth = maxWidth});
  ASSERT_GT(layout.lines.size(), 2u);
  std::string rejoined;
  for (const auto& line : layout.lines) {
    EXPECT_LE(line.width, maxWidth);
    EXPECT_TRUE(line.rightToLeft);
    // One Persian run per line here, in logical order.
    std::string lineText;
    for (const GlyphRun& r : line.runs) lineText = r.text + lineText;
    if (!rejoined.empty()) rejoined += " ";
    rejoined += lineText;
  }
  EXPECT_EQ(rejoined, text);
  EXPECT_EQ(layout.lines[0].runs.back().text.rfind("این", 0), 0u);  // the first words come first
  EXPECT_GT(layout.height, static_cast<int>(layout.lines.size() - 1) * layout.lineHeight);
}

TEST(TextLayoutTest, LatinTextIsLeftToRightAndEmptyOrBrokenTextIsHarmless) {
  TextLayout latin = LayoutText("Score: 42", Persian(), {.pixelSize = 20});
  ASSERT_EQ(latin.lines.size(), 1u);
  EXPECT_FALSE(latin.lines[0].rightToLeft);
  for (const GlyphRun& r : latin.lines[0].runs) EXPECT_FALSE(r.rightToLeft);

  TextLayout empty = LayoutText("", Persian(), {.pixelSize = 20});
  EXPECT_EQ(empty.width, 0);
  TextLayout broken = LayoutText(std::string("ok\xff\xfe") + "\xd8", Persian(), {.pixelSize = 20});
  EXPECT_GT(broken.width, 0);
  TextLayout lines = LayoutText("one\ntwo\n", Persian(), {.pixelSize = 20});
  EXPECT_EQ(lines.lines.size(), 3u);
}

TEST(Utf8Test, DecodesValidTextAndReplacesBrokenBytes) {
  struct Case {
    std::string bytes;
    std::u32string codepoints;
  };
  const Case cases[] = {
      {"a", U"a"},
      {"سلام", U"سلام"},
      {"\xF0\x9F\x90\x8D", U"\U0001F40D"},
      {"\xff", U"\uFFFD"},
      {"\xC0\xAF", U"\uFFFD"},          // an overlong slash
      {"\xED\xA0\x80", U"\uFFFD"},      // a surrogate
      {"\xE2\x82", U"\uFFFD\uFFFD"},    // cut short
      {"a\xD8" "b", U"a\uFFFDb"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(engine::Utf8::Decode(c.bytes), c.codepoints) << c.bytes;
  }
  EXPECT_EQ(engine::Utf8::Encode(U"سلام\U0001F40D"), "سلام\xF0\x9F\x90\x8D");
  EXPECT_EQ(engine::Utf8::DropLast("سلام"), "سلا");
  EXPECT_EQ(engine::Utf8::Length("سلام"), 4u);
}

}  // namespace
