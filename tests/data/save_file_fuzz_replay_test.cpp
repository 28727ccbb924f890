// Replays the fuzzer's seed corpus through its entry point, so that every seed
// (and every input the fuzzer once found troublesome and was added here) keeps
// passing under the normal build and the sanitizers.

#include <gtest/gtest.h>

#include <filesystem>

#include "engine/store/atomic_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);

namespace {

TEST(SaveFileFuzzCorpus, EverySeedIsHandled) {
  std::filesystem::path corpus = std::filesystem::path(SNAKE_SOURCE_DIR) / "tests/data/fuzz/corpus";
  int seeds = 0;
  for (const auto& entry : std::filesystem::directory_iterator(corpus)) {
    std::string bytes;
    ASSERT_TRUE(engine::ReadWholeFile(entry.path().string(), bytes));
    SCOPED_TRACE(entry.path().filename().string());
    EXPECT_EQ(LLVMFuzzerTestOneInput(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()), 0);
    ++seeds;
  }
  EXPECT_GE(seeds, 8);
}

}  // namespace
