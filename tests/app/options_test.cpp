// The command line of snake_arena.

#include <gtest/gtest.h>

#include "app/options.h"

namespace {

TEST(OptionsTest, GoodCommandLinesParse) {
  app::ProgramOptions o;
  std::string error;
  ASSERT_TRUE(app::ParseOptions({"--headless", "--frames", "120", "--dt", "0.02", "--seed", "9", "--scene", "Game",
                                 "--data-dir", "/tmp/x", "--settings", "s.json", "--screenshot", "shot.png", "--realtime"},
                                o, error))
      << error;
  EXPECT_TRUE(o.headless);
  EXPECT_TRUE(o.realtime);
  EXPECT_EQ(o.frames, 120u);
  EXPECT_DOUBLE_EQ(o.delta, 0.02);
  EXPECT_EQ(o.seed, 9u);
  EXPECT_EQ(o.scene, "Game");
  EXPECT_EQ(o.dataDirectory, "/tmp/x");
  EXPECT_EQ(o.settingsPath, "s.json");
  EXPECT_EQ(o.screenshotPath, "shot.png");
  EXPECT_FALSE(o.mode.has_value());
  EXPECT_FALSE(o.stats);
}

TEST(OptionsTest, ModeByNameAndStats) {
  struct Case {
    const char* name;
    int value;
  };
  for (Case c : {Case{"QuickPlay", 1}, Case{"Infinity", 2}, Case{"BossHunt", 3}, Case{"GetTo", 4},
                 Case{"BattleRoyale", 5}, Case{"Night", 6}, Case{"Speed", 7}}) {
    app::ProgramOptions o;
    std::string error;
    ASSERT_TRUE(app::ParseOptions({"--mode", c.name, "--stats"}, o, error)) << error;
    EXPECT_EQ(o.mode, c.value);
    EXPECT_TRUE(o.stats);
    EXPECT_FALSE(o.realtime);
  }
  for (const char* bad : {"None", "quickplay", "1", ""}) {
    app::ProgramOptions o;
    std::string error;
    EXPECT_FALSE(app::ParseOptions({"--mode", bad}, o, error)) << bad;
    EXPECT_NE(error.find("--mode needs one of"), std::string::npos) << error;
  }
}

TEST(OptionsTest, BadCommandLinesGiveOneClearLine) {
  struct Case {
    std::vector<std::string> args;
    std::string fragment;
  };
  for (const Case& c : {Case{{"--frames"}, "needs a value"}, Case{{"--frames", "-3"}, "whole number"},
                        Case{{"--frames", "0"}, "above 0"}, Case{{"--dt", "0"}, "above 0"},
                        Case{{"--dt", "nan"}, "seconds"}, Case{{"--dt", "0.34"}, "at most 1/3"},
                        Case{{"--dt", "1e30"}, "at most 1/3"}, Case{{"--seed", "x"}, "whole number"},
                        Case{{"--bogus"}, "unknown option"}, Case{{"--headless"}, "needs --frames"},
                        Case{{"--screenshot", "a.png"}, "needs --frames"}, Case{{"--screenshot"}, "needs a value"},
                        Case{{"--screenshot", "", "--frames", "2"}, "file name"}}) {
    app::ProgramOptions o;
    std::string error;
    EXPECT_FALSE(app::ParseOptions(c.args, o, error)) << c.args[0];
    EXPECT_NE(error.find(c.fragment), std::string::npos) << error;
    EXPECT_EQ(error.find('\n'), std::string::npos);
  }
}

}  // namespace
