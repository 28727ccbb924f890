#include "app/options.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>

#include "data/game_enums.h"

namespace app {
namespace {

// The leading sign is refused by hand because strtoull accepts one and would turn "-1" into
// 18446744073709551615.
bool ParseUnsigned(const std::string& text, uint64_t& out) {
  if (text.empty() || text[0] == '-' || text[0] == '+') return false;
  // strtoull sets errno on overflow but never clears it, so a value left by an earlier call would
  // make a good number fail.
  errno = 0;
  char* end = nullptr;
  unsigned long long value = std::strtoull(text.c_str(), &end, 10);
  // The whole text has to be used up: "12x" stops at the x and is refused, as is "abc", where
  // `end` stays at the start.
  if (errno != 0 || *end != '\0') return false;
  out = value;
  return true;
}

bool ParseFrameStep(const std::string& text, double& out) {
  if (text.empty()) return false;
  char* end = nullptr;
  double value = std::strtod(text.c_str(), &end);
  if (*end != '\0' || !std::isfinite(value) || value <= 0.0 || value > kLongestFrameStep) return false;
  out = value;
  return true;
}

// A game mode by its name; the seven modes of the menu.
bool ParseMode(const std::string& text, int& out) {
  // The match is exact, case included: "Speed" is found, "speed" is not.
  for (int value = 1; value <= 7; ++value)
    if (data::EnumName(static_cast<data::GameMode>(value)) == text) {
      out = value;
      return true;
    }
  return false;
}

}  // namespace

const char* UsageText() {
  return "usage: snake_arena [options]\n"
         "  --headless          run without a window or audio device\n"
         "  --frames N          stop after N frames (required with --headless)\n"
         "  --dt SECONDS        the fixed frame step of a headless run (default 1/60,\n"
         "                      at most 1/3)\n"
         "  --realtime          pace a headless run's frames to --dt in real time, as a\n"
         "                      window does (a start-up against a backend)\n"
         "  --seed N            seed the random generator\n"
         "  --scene NAME        start in the named scene\n"
         "  --mode NAME         the game mode of the match: QuickPlay, Infinity, BossHunt,\n"
         "                      GetTo, BattleRoyale, Night or Speed\n"
         "  --stats             print the mean, 99th percentile and maximum frame time\n"
         "  --settings FILE     read settings from FILE instead of assets/settings.json\n"
         "  --data-dir DIR      keep saved state and preferences in DIR\n"
         "  --screenshot FILE   write a PNG of the last frame (needs --frames N)\n"
         "  --help              show this text\n";
}

bool ParseOptions(const std::vector<std::string>& arguments, ProgramOptions& options, std::string& error) {
  for (size_t i = 0; i < arguments.size(); ++i) {
    const std::string& arg = arguments[i];
    auto value = [&](std::string& out) {
      if (i + 1 >= arguments.size()) {
        error = "option " + arg + " needs a value";
        return false;
      }
      out = arguments[++i];
      return true;
    };
    std::string text;
    if (arg == "--help" || arg == "-h") {
      options.help = true;
    } else if (arg == "--headless") {
      options.headless = true;
    } else if (arg == "--realtime") {
      options.realtime = true;
    } else if (arg == "--frames") {
      if (!value(text)) return false;
      if (!ParseUnsigned(text, options.frames) || options.frames == 0) {
        error = "--frames needs a whole number above 0, not '" + text + "'";
        return false;
      }
    } else if (arg == "--dt") {
      if (!value(text)) return false;
      if (!ParseFrameStep(text, options.delta)) {
        error = "--dt needs a number of seconds above 0 and at most 1/3, not '" + text + "'";
        return false;
      }
    } else if (arg == "--seed") {
      if (!value(text)) return false;
      uint64_t seed = 0;
      if (!ParseUnsigned(text, seed)) {
        error = "--seed needs a whole number, not '" + text + "'";
        return false;
      }
      options.seed = seed;
    } else if (arg == "--scene") {
      if (!value(options.scene)) return false;
    } else if (arg == "--mode") {
      if (!value(text)) return false;
      int mode = 0;
      if (!ParseMode(text, mode)) {
        error = "--mode needs one of QuickPlay, Infinity, BossHunt, GetTo, BattleRoyale, Night, Speed, not '" +
                text + "'";
        return false;
      }
      options.mode = mode;
    } else if (arg == "--stats") {
      options.stats = true;
    } else if (arg == "--settings") {
      if (!value(options.settingsPath)) return false;
    } else if (arg == "--data-dir") {
      if (!value(options.dataDirectory)) return false;
    } else if (arg == "--screenshot") {
      if (!value(options.screenshotPath)) return false;
      if (options.screenshotPath.empty()) {
        error = "--screenshot needs a file name";
        return false;
      }
    } else {
      error = "unknown option '" + arg + "' (see --help)";
      return false;
    }
  }
  if (options.headless && options.frames == 0) {
    error = "--headless needs --frames N";
    return false;
  }
  if (!options.screenshotPath.empty() && options.frames == 0) {
    error = "--screenshot needs --frames N (the frame to capture)";
    return false;
  }
  return true;
}

}  // namespace app
