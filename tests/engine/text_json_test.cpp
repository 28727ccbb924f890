// UTF-8 checks and JSON text in and out (the readings of reply members are
// tested end to end with the transport).

#include <gtest/gtest.h>

#include "engine/json/json_reading.h"
#include "engine/text/utf8.h"

namespace {

// Checks the text helpers and the JSON functions on short literals, without an engine. The UTF-8
// tests cover validity, cutting by characters, control characters and trimming; the JSON tests
// cover refusal of bad input and the exact text written. Bytes outside ASCII are spelled as hex
// escapes, so broken sequences can stand beside good ones.
TEST(Utf8Test, WellFormedOnly) {
  struct Case {
    const char* text;
    bool valid;
  };
  // The overlong pair would decode to 0x2F, a plain slash that fits in one byte. The surrogate is
  // U+D800, and the sequence beyond the limit is U+110000.
  const Case cases[] = {
      {"", true},
      {"plain", true},
      {"\xD8\xB3\xD9\x84\xD8\xA7\xD9\x85", true},  // Persian
      {"\xF0\x9F\x90\x8D", true},                  // an emoji
      {"\x80", false},                             // stray continuation
      {"\xC0\xAF", false},                         // overlong
      {"\xED\xA0\x80", false},                     // a surrogate
      {"\xF4\x90\x80\x80", false},                 // beyond U+10FFFF
      {"\xD8", false},                             // cut short
  };
  for (const Case& c : cases) EXPECT_EQ(engine::IsValidUtf8(c.text), c.valid) << c.text;
}

TEST(Utf8Test, PrefixCountsCharactersNotBytes) {
  EXPECT_EQ(engine::Utf8Prefix("abcdefgh", 6), "abcdef");
  EXPECT_EQ(engine::Utf8Prefix("abc", 6), "abc");
  // Two characters of two bytes each, so four bytes remain; cutting after two bytes would keep one
  // letter.
  EXPECT_EQ(engine::Utf8Prefix("\xD8\xB3\xD9\x84\xD8\xA7", 2), "\xD8\xB3\xD9\x84");
  EXPECT_TRUE(engine::HasControlCharacter("a\nb"));
  // 0x7F counts as a control character although it lies above the printable range. The bytes over
  // 0x7F in the last check do not.
  EXPECT_TRUE(engine::HasControlCharacter("a\x7F"));
  EXPECT_FALSE(engine::HasControlCharacter("\xD8\xB3 a"));
  EXPECT_EQ(engine::TrimWhiteSpace(" \t NoError \r\n"), "NoError");
}

TEST(JsonReadingTest, ParsingNeverThrows) {
  EXPECT_FALSE(engine::ParseJson("{\"a\":"));
  // The quotes are balanced, but the bytes between them are not valid UTF-8, and that alone makes
  // the parse fail.
  EXPECT_FALSE(engine::ParseJson("\"\xC0\xAF\""));
  // Spaces around the number and a leading plus are accepted. A space between digits, a hex prefix
  // or a sign without digits gives no value.
  EXPECT_EQ(engine::ParseInt32(" +12 "), 12);
  EXPECT_FALSE(engine::ParseInt32("1 2"));
  EXPECT_FALSE(engine::ParseInt32("0x10"));
  EXPECT_FALSE(engine::ParseInt32("-"));
}

TEST(JsonReadingTest, BodiesAreCompactWithNonAsciiAsItIs) {
  // The keys come out in the order given, b before a. Quote, backslash and newline are escaped,
  // the Persian letter is written as its raw bytes, and a missing text becomes null.
  engine::OrderedJson body = {{"b", "\xD8\xB3\"\\\n"}, {"a", 1}, {"n", engine::JsonTextOrNull(std::nullopt)}};
  EXPECT_EQ(engine::WriteCompactJson(body), "{\"b\":\"\xD8\xB3\\\"\\\\\\n\",\"a\":1,\"n\":null}");
}

}  // namespace
