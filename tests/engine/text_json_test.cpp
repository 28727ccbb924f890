// UTF-8 checks and the three readings of reply members.

#include <gtest/gtest.h>

#include "engine/json/json_reading.h"
#include "engine/text/utf8.h"

namespace {

TEST(Utf8Test, WellFormedOnly) {
  struct Case {
    const char* text;
    bool valid;
  };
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
  EXPECT_EQ(engine::Utf8Prefix("\xD8\xB3\xD9\x84\xD8\xA7", 2), "\xD8\xB3\xD9\x84");
  EXPECT_TRUE(engine::HasControlCharacter("a\nb"));
  EXPECT_TRUE(engine::HasControlCharacter("a\x7F"));
  EXPECT_FALSE(engine::HasControlCharacter("\xD8\xB3 a"));
  EXPECT_EQ(engine::TrimWhiteSpace(" \t NoError \r\n"), "NoError");
}

TEST(JsonReadingTest, TextOptionalTextAndIntegerReadings) {
  auto reply = engine::ParseJson(R"({
    "name": "Mina", "digits": "42", "signed": " -7 ", "plus": "+8", "number": 12, "negative": -3,
    "fraction": 1.5, "fractionText": "1.5", "huge": 2147483648, "hugeText": "99999999999", "largest": "2147483647",
    "smallest": -2147483648, "empty": "", "nothing": null, "yes": true, "list": [1,2]
  })");
  ASSERT_TRUE(reply);
  struct Case {
    const char* key;
    const char* text;
    std::optional<std::string> optionalText;
    int32_t integer;
  };
  const Case cases[] = {
      {"name", "Mina", "Mina", 0},
      {"digits", "42", "42", 42},
      {"signed", " -7 ", " -7 ", -7},
      {"plus", "+8", "+8", 8},
      {"number", "12", "12", 12},
      {"negative", "-3", "-3", -3},
      {"fraction", "1.5", "1.5", 0},
      {"fractionText", "1.5", "1.5", 0},
      {"huge", "2147483648", "2147483648", 0},
      {"hugeText", "99999999999", "99999999999", 0},
      {"largest", "2147483647", "2147483647", 2147483647},
      {"smallest", "-2147483648", "-2147483648", INT32_MIN},
      {"empty", "", "", 0},
      {"nothing", "", std::nullopt, 0},
      {"missing", "", std::nullopt, 0},
      {"yes", "true", "true", 0},
      {"list", "[1,2]", "[1,2]", 0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(engine::ReadJsonText(*reply, c.key), c.text) << c.key;
    EXPECT_EQ(engine::ReadJsonOptionalText(*reply, c.key), c.optionalText) << c.key;
    EXPECT_EQ(engine::ReadJsonInteger(*reply, c.key), c.integer) << c.key;
  }
  EXPECT_FALSE(engine::ParseJson("{\"a\":"));
  EXPECT_FALSE(engine::ParseJson("\"\xC0\xAF\""));
}

TEST(JsonReadingTest, BodiesAreCompactWithNonAsciiAsItIs) {
  engine::OrderedJson body = {{"b", "\xD8\xB3\"\\\n"}, {"a", 1}, {"n", engine::JsonTextOrNull(std::nullopt)}};
  EXPECT_EQ(engine::WriteCompactJson(body), "{\"b\":\"\xD8\xB3\\\"\\\\\\n\",\"a\":1,\"n\":null}");
}

}  // namespace
