// Replays each fuzz target's seed corpus through its entry point, so that every seed
// (and every input the fuzzer once found troublesome and was added there) keeps
// passing under the normal build and the sanitizers.

#include <gtest/gtest.h>

#include <filesystem>

#include "engine/store/checked_file.h"
#include "tests/data/fuzz/fuzz_targets.h"

namespace {

struct Target {
  const char* name;  // as scripts/fuzz takes it
  int (*entry)(const uint8_t*, size_t);
  std::vector<std::string> corpora;  // below the source tree
  int fewestSeeds;
};

class FuzzCorpus : public ::testing::TestWithParam<Target> {};

TEST_P(FuzzCorpus, EverySeedIsHandled) {
  const Target& target = GetParam();
  int seeds = 0;
  for (const std::string& corpus : target.corpora) {
    for (const auto& entry : std::filesystem::directory_iterator(std::filesystem::path(SNAKE_SOURCE_DIR) / corpus)) {
      std::string bytes;
      ASSERT_TRUE(engine::ReadWholeFile(entry.path().string(), bytes));
      SCOPED_TRACE(entry.path().string());
      EXPECT_EQ(target.entry(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()), 0);
      ++seeds;
    }
  }
  EXPECT_GE(seeds, target.fewestSeeds);
}

INSTANTIATE_TEST_SUITE_P(
    Targets, FuzzCorpus,
    ::testing::Values(Target{"save_file", fuzz::SaveFileReader, {"tests/data/fuzz/corpus/save-file"}, 9},
                      Target{"backup_text", fuzz::BackupTextReader, {"tests/data/fuzz/corpus/backup-text"}, 4},
                      Target{"catalogs", fuzz::CatalogReaders,
                             {"tests/data/fuzz/corpus/catalogs", "assets/catalogs"}, 8}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
