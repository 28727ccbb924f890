// Settings checked against the keys the program knows: a value of the wrong kind or
// out of its range is one error line naming the key, then the default; an unknown
// key is one warning.

#include "engine/store/settings.h"

#include <cstdlib>

#include "tests/support/engine_fixture.h"

namespace {

using engine::SettingKind;
using engine::SettingRule;

constexpr SettingRule kRules[] = {
    {"dataDirectory", SettingKind::Text},
    {"touchControls", SettingKind::Flag},
    {"backendTimeOut", SettingKind::WholeNumber, 1, 3600},
};

class SettingsTest : public test::EngineTest {};

TEST_F(SettingsTest, AValueOfTheWrongKindOrRangeFallsBackToTheDefaultWithOneLine) {
  struct Case {
    const char* json;
    const char* key;
    const char* line;
  };
  const Case cases[] = {
      {R"({"dataDirectory": false})", "dataDirectory", "'dataDirectory' must be a text, not false"},
      {R"({"dataDirectory": 7})", "dataDirectory", "'dataDirectory' must be a text, not 7"},
      {R"({"touchControls": "yes"})", "touchControls", "'touchControls' must be true or false"},
      {R"({"backendTimeOut": "abc"})", "backendTimeOut", "'backendTimeOut' must be a whole number from 1 to 3600"},
      {R"({"backendTimeOut": 1e10})", "backendTimeOut", "from 1 to 3600, not 10000000000"},
      {R"({"backendTimeOut": 0})", "backendTimeOut", "from 1 to 3600, not 0"},
      {R"({"backendTimeOut": 2.5})", "backendTimeOut", "not 2.5"},
      {R"({"backendTimeOut": 18446744073709551615})", "backendTimeOut", "from 1 to 3600"},
      {R"({"backendTimeOut": [15]})", "backendTimeOut", "not [15]"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.json);
    log().Clear();
    engine::Settings settings;
    settings.LoadFromText(c.json);
    settings.Enforce(kRules);
    EXPECT_EQ(log().Count(engine::LogLevel::Error), 1);
    EXPECT_EQ(log().Count(engine::LogLevel::Warning), 0);
    EXPECT_TRUE(log().Contains(engine::LogLevel::Error, c.line));
    EXPECT_FALSE(settings.Has(c.key));
    EXPECT_EQ(settings.GetString("dataDirectory", "default"), "default");
    EXPECT_EQ(settings.GetInt("backendTimeOut", 15), 15);
    EXPECT_FALSE(settings.GetBool("touchControls", false));
  }
}

TEST_F(SettingsTest, GoodValuesStayAndAnUnknownKeyIsOneWarning) {
  engine::Settings settings;
  settings.LoadFromText(
      R"({"dataDirectory": "/tmp/x", "touchControls": true, "backendTimeOut": 3600.0, "backendTimeout": 20})");
  settings.Enforce(kRules);
  EXPECT_EQ(log().Count(engine::LogLevel::Error), 0);
  EXPECT_EQ(log().Count(engine::LogLevel::Warning), 1);
  EXPECT_TRUE(log().Contains(engine::LogLevel::Warning, "Unknown setting 'backendTimeout'"));
  EXPECT_EQ(settings.GetString("dataDirectory"), "/tmp/x");
  EXPECT_TRUE(settings.GetBool("touchControls", false));
  EXPECT_EQ(settings.GetInt("backendTimeOut", 15), 3600);
}

TEST_F(SettingsTest, AnEnvironmentOverrideIsCheckedToo) {
  engine::Settings settings;
  settings.LoadFromText(R"({"backendTimeOut": 20})");
  ::setenv("SNAKE_ARENA_BACKEND_TIME_OUT", "abc", 1);
  settings.Enforce(kRules);
  EXPECT_TRUE(log().Contains(engine::LogLevel::Error, "'backendTimeOut' from SNAKE_ARENA_BACKEND_TIME_OUT must be"));
  EXPECT_EQ(settings.GetInt("backendTimeOut", 15), 20);  // the file's value holds
  ::setenv("SNAKE_ARENA_BACKEND_TIME_OUT", "30", 1);
  log().Clear();
  settings.LoadFromText(R"({})");
  settings.Enforce(kRules);
  EXPECT_EQ(log().lines().size(), 0u);
  EXPECT_EQ(settings.GetInt("backendTimeOut", 15), 30);
  ::unsetenv("SNAKE_ARENA_BACKEND_TIME_OUT");
}

TEST_F(SettingsTest, AWholeNumberOutOfTheIntRangeIsNeverCast) {
  engine::Settings settings;
  settings.LoadFromText(R"({"a": 1e10, "b": -1e300, "c": 2147483647})");
  EXPECT_EQ(settings.GetInt("a", 15), 15);
  EXPECT_EQ(settings.GetInt("b", 15), 15);
  EXPECT_EQ(settings.GetInt("c", 15), 2147483647);
}

}  // namespace
