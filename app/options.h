#pragma once
// The command line of snake_arena.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace app {

struct ProgramOptions {
  bool headless = false;
  uint64_t frames = 0;  // 0: run until the window closes (a headless run needs --frames)
  double delta = 1.0 / 60.0;  // at most kLongestFrameStep
  bool realtime = false;  // pace a headless run's frames to `delta` in real time
  std::optional<uint64_t> seed;
  std::string settingsPath;
  std::string dataDirectory;
  std::string scene;
  std::optional<int> mode;  // the game mode's value, from its name
  bool stats = false;       // print a frame-time profile at the end
  std::string screenshotPath;  // a PNG of frame `frames`
  bool help = false;
};

// The longest headless frame step: beyond it a match no longer settles (snakes and
// food jump farther than anything they could meet in a frame).
constexpr double kLongestFrameStep = 1.0 / 3.0;

// Parses argv; on a bad option answers false with a one-line `error`.
bool ParseOptions(const std::vector<std::string>& arguments, ProgramOptions& options, std::string& error);
const char* UsageText();

}  // namespace app
