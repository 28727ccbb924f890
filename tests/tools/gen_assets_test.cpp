// The art and sound generator: its output is deterministic, is what the repository
// holds, and has every file the asset naming contract promises.

#include <gtest/gtest.h>

#include <SDL2/SDL_image.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "output.h"
#include "tests/support/temp_directory.h"

namespace {

namespace fs = std::filesystem;

// A missing file reads as an empty string rather than an error, so callers see it as a difference
// or as empty content.
std::string Slurp(const fs::path& path) {
  std::ifstream file(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(file), {});
}

// Runs the whole generator into a directory and returns the paths it reports, relative to that
// root. A failed Finish is recorded as a test failure, but the list is still returned.
std::vector<std::string> Generate(const std::string& root) {
  gen::Output out(root);
  gen::GenerateAll(out);
  EXPECT_TRUE(out.Finish());
  return out.written();
}

// Anchored at the source directory given by the build, so the tests work from whatever directory
// they are started in.
const fs::path kCommitted = fs::path(SNAKE_SOURCE_DIR) / "assets";

TEST(GenAssetsTest, TheCommittedAssetsAreExactlyWhatTheGeneratorWrites) {
  test::TempDirectory first, second;
  std::vector<std::string> files = Generate(first.path());
  // Compares the order of the files as well as their names.
  EXPECT_EQ(Generate(second.path()), files);
  // Without a lower bound, a generator that wrote nothing would pass, because the loop below would
  // have nothing to compare.
  ASSERT_GT(files.size(), 100u);
  for (const std::string& file : files) {
    std::string bytes = Slurp(fs::path(first.path()) / file);
    // Two missing files would both read as empty and compare equal, so emptiness is checked first.
    EXPECT_FALSE(bytes.empty()) << file;
    EXPECT_EQ(bytes, Slurp(fs::path(second.path()) / file)) << file << " differs between two runs";
    EXPECT_EQ(bytes, Slurp(kCommitted / file)) << file << " is out of date: run gen-assets assets";
  }
}

// Looks at the committed files without running the generator, so a name dropped from both the
// generator and the repository is still noticed.
TEST(GenAssetsTest, EveryFileOfTheNamingContractExists) {
  std::vector<std::string> expected;
  for (int i = 0; i < 8; ++i) {
    expected.push_back("sprites/skins/skin_" + std::to_string(i) + "_head.png");
    expected.push_back("sprites/skins/skin_" + std::to_string(i) + "_body.png");
    expected.push_back("sprites/food/food_" + std::to_string(i) + ".png");
    expected.push_back("sprites/avatars/avatar_" + std::to_string(i) + ".png");
  }
  for (int i = 0; i < 4; ++i) expected.push_back("sprites/food/food_skin_" + std::to_string(i) + "_icon.png");
  for (int i = 0; i < 3; ++i) {
    expected.push_back("sprites/floors/floor_" + std::to_string(i) + ".png");
    expected.push_back("sprites/floors/floor_" + std::to_string(i) + "_icon.png");
    expected.push_back("sounds/music_" + std::to_string(i) + ".wav");
  }
  for (int i = 0; i < 5; ++i) expected.push_back("sprites/boosters/booster_" + std::to_string(i) + ".png");
  for (const char* p : {"spark", "ring", "star", "smoke", "dot"})
    expected.push_back(std::string("sprites/particles/particle_") + p + ".png");
  for (const char* s : {"arena/border", "arena/crown", "arena/target_marker", "ui/coin", "ui/panel", "ui/button",
                        "ui/ring", "ui/knob", "ui/bar", "ui/bar_fill", "ui/tab"})
    expected.push_back(std::string("sprites/") + s + ".png");
  // Every id of the sound-effect table (the spares 5, 6, 9 and 14 too, so the list has no holes).
  for (int id = 0; id <= 16; ++id) expected.push_back("sounds/sfx_" + std::to_string(id) + ".wav");
  for (const std::string& file : expected) EXPECT_TRUE(fs::is_regular_file(kCommitted / file)) << file;
}

TEST(GenAssetsTest, FloorsAre256SquareAndWrapAround) {
  for (int i = 0; i < 3; ++i) {
    std::string path = (kCommitted / ("sprites/floors/floor_" + std::to_string(i) + ".png")).string();
    SDL_Surface* loaded = IMG_Load(path.c_str());
    ASSERT_NE(loaded, nullptr) << path;
    // Whatever format the PNG was loaded in, each pixel is now one 32-bit value, which the helpers
    // below rely on.
    SDL_Surface* floor = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(loaded);
    ASSERT_EQ(floor->w, 256);
    ASSERT_EQ(floor->h, 256);
    auto at = [&](int x, int y) {
      return reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(floor->pixels) + y * floor->pitch)[x];
    };
    // Sums the differences of the three colour channels and leaves out alpha in the top byte:
    // 0xff102030 against 0xff112233 gives 3 + 2 + 1 = 6.
    auto step = [&](uint32_t a, uint32_t b) {
      int d = 0;
      for (int shift : {0, 8, 16}) d += std::abs(static_cast<int>((a >> shift) & 0xff) - static_cast<int>((b >> shift) & 0xff));
      return d;
    };
    // Across the wrap the colour changes no more than between neighbouring pixels inside.
    long wrapX = 0, wrapY = 0, inside = 0;
    // Compares the right edge with the left and the top with the bottom, 256 pairs each. The
    // middle columns 127 and 128 give the measure of what a normal step between neighbours is.
    for (int k = 0; k < 256; ++k) {
      wrapX += step(at(255, k), at(0, k));
      wrapY += step(at(k, 255), at(k, 0));
      inside += step(at(127, k), at(128, k));
    }
    // The edges may differ by twice the inner sum plus an average of 6 per pair. For a floor with
    // no change at all across the middle, that still allows 256 * 6 = 1536.
    EXPECT_LE(wrapX, inside * 2 + 256 * 6) << path;
    EXPECT_LE(wrapY, inside * 2 + 256 * 6) << path;
    SDL_FreeSurface(floor);
  }
}

}  // namespace
