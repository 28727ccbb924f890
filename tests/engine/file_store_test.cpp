// Files the program reads and writes: only regular files under a size cap are read,
// two writers of one file never spoil each other's temporary file, and a damaged
// file is set aside without replacing an older one.

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>

#include "engine/store/atomic_file.h"
#include "engine/store/checked_file.h"
#include "engine/store/set_aside.h"
#include "tests/support/engine_fixture.h"

namespace {

using engine::FileReadStatus;

class FileStoreTest : public test::EngineTest {
 protected:
  std::string PathOf(const std::string& name) const { return dataDirectory() + "/" + name; }
  void Write(const std::string& name, std::string_view content) {
    ASSERT_TRUE(engine::WriteFileAtomically(PathOf(name), content).ok);
  }
  std::string Content(const std::string& name) const {
    std::string content;
    engine::ReadWholeFile(PathOf(name), content);
    return content;
  }
};

TEST_F(FileStoreTest, OnlyRegularFilesUnderTheCapAreRead) {
  Write("small", "twelve bytes");
  Write("large", std::string(5000, 'x'));
  ASSERT_EQ(::mkfifo(PathOf("fifo").c_str(), 0600), 0);  // no writer: opening it normally would wait forever
  std::filesystem::create_directory(PathOf("directory"));
  std::filesystem::create_symlink("/dev/zero", PathOf("zero"));
  std::filesystem::create_symlink(PathOf("small"), PathOf("link"));
  struct Case {
    const char* name;
    size_t cap;
    FileReadStatus status;
    const char* error;  // a part of the one line
  };
  const Case cases[] = {
      {"small", 12, FileReadStatus::Ok, ""},
      {"link", 12, FileReadStatus::Ok, ""},  // a link to a regular file is that file
      {"small", 11, FileReadStatus::Failed, "small' is larger than the 11 bytes such a file may have"},
      {"large", 4 * 1024, FileReadStatus::Failed, "large' is larger than the 4 KiB"},
      {"fifo", 1024, FileReadStatus::Failed, "fifo' is a FIFO, not a regular file"},
      {"directory", 1024, FileReadStatus::Failed, "directory' is a directory, not a regular file"},
      {"zero", 1024, FileReadStatus::Failed, "zero' is a character device, not a regular file"},
      {"missing", 1024, FileReadStatus::Missing, "missing' does not exist"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::string out = "untouched";
    std::string error;
    EXPECT_EQ(engine::ReadCheckedFile(PathOf(c.name), c.cap, out, &error), c.status);
    if (c.status == FileReadStatus::Ok) {
      EXPECT_EQ(out, "twelve bytes");
    } else {
      EXPECT_EQ(out, "untouched");
      EXPECT_NE(error.find(c.error), std::string::npos) << error;
      EXPECT_EQ(error.find('\n'), std::string::npos);
    }
  }
  std::string out;
  EXPECT_FALSE(engine::ReadWholeFile("/dev/zero", out));
  EXPECT_TRUE(engine::ReadWholeFile(PathOf("large"), out));
  EXPECT_EQ(out.size(), 5000u);
}

TEST_F(FileStoreTest, TwoWritersOfOneFileEachWriteWhole) {
  // A second write starts while the first has written its temporary file and not yet
  // renamed it: with a shared temporary name, the second would have emptied it.
  const std::string first(20000, 'a');
  const std::string second = "second";
  bool nested = false;
  engine::testing::SetAtomicWriteStepHook([&](engine::AtomicWriteStep step) {
    if (step != engine::AtomicWriteStep::TemporaryWritten || nested) return;
    nested = true;
    EXPECT_TRUE(engine::WriteFileAtomically(PathOf("data.fun"), second).ok);
    EXPECT_EQ(Content("data.fun"), second);
  });
  EXPECT_TRUE(engine::WriteFileAtomically(PathOf("data.fun"), first).ok);
  engine::testing::SetAtomicWriteStepHook(nullptr);
  EXPECT_EQ(Content("data.fun"), first);  // the last rename wins, complete
  int entries = 0;
  for (const auto& entry : std::filesystem::directory_iterator(dataDirectory())) {
    ++entries;
    EXPECT_EQ(entry.path().filename(), "data.fun");
  }
  EXPECT_EQ(entries, 1);
}

TEST_F(FileStoreTest, LeftoverTemporaryFilesAreRemovedAndNothingElse) {
  Write(".data.fun.Ab3xZ9.tmp", "cut short by a crash");
  Write(".prefs.json.q1w2e3.tmp", "cut short too");
  for (const char* kept : {"data.fun", "notes.tmp", ".hidden.tmp", "data.fun.bad"}) Write(kept, "kept");
  std::filesystem::create_directory(PathOf(".dir.abcdef.tmp"));
  engine::RemoveTemporaryLeftovers(dataDirectory());
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(dataDirectory()))
    names.push_back(entry.path().filename().string());
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<std::string>{".dir.abcdef.tmp", ".hidden.tmp", "data.fun", "data.fun.bad", "notes.tmp"}));
}

TEST_F(FileStoreTest, SetAsideNeverReplacesAnOlderKeptFile) {
  Write("data.fun", "damaged 1");
  engine::SetAsideResult kept = engine::SetFileAside(PathOf("data.fun"));
  ASSERT_TRUE(kept.ok) << kept.error;
  EXPECT_EQ(kept.keptAs, PathOf("data.fun.bad"));
  EXPECT_FALSE(std::filesystem::exists(PathOf("data.fun")));

  std::filesystem::create_directory(PathOf("data.fun.bad.2"));  // a taken name of any kind is skipped
  std::filesystem::create_directory(PathOf("data.fun.bad.2/inside"));
  Write("data.fun", "damaged 2");
  kept = engine::SetFileAside(PathOf("data.fun"));
  ASSERT_TRUE(kept.ok) << kept.error;
  EXPECT_EQ(kept.keptAs, PathOf("data.fun.bad.3"));
  EXPECT_EQ(Content("data.fun.bad"), "damaged 1");
  EXPECT_EQ(Content("data.fun.bad.3"), "damaged 2");

  kept = engine::SetFileAside(PathOf("data.fun"));  // nothing there any more
  EXPECT_TRUE(kept.ok);
  EXPECT_EQ(kept.keptAs, "");

  for (int n = 4; n <= 100; ++n) Write("data.fun.bad." + std::to_string(n), "taken");
  Write("data.fun", "damaged 3");
  kept = engine::SetFileAside(PathOf("data.fun"));
  EXPECT_FALSE(kept.ok);
  EXPECT_NE(kept.error.find("are all taken"), std::string::npos) << kept.error;
  EXPECT_EQ(Content("data.fun"), "damaged 3");
}

}  // namespace
