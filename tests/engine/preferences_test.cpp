// The preferences store survives a crash at any moment and is private to its owner.

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "engine/store/atomic_file.h"
#include "engine/store/preferences.h"
#include "tests/support/engine_fixture.h"

namespace {

// Drives the preferences store through its static calls and checks what reaches the file behind
// it. Values are set, Reload makes the store read its file again, and the getters then show what
// was really saved. The damage test writes to the same file without going through the store. The
// crash test forks a child for each step of an atomic write, ends it at that step and lets the
// parent read what is left.
class PreferencesTest : public test::EngineTest {};

TEST_F(PreferencesTest, ValuesRoundTripThroughTheFile) {
  EXPECT_FALSE(engine::Preferences::HasKey("token"));
  EXPECT_EQ(engine::Preferences::GetString("token", "none"), "none");
  ASSERT_TRUE(engine::Preferences::SetString("token", "abc"));
  ASSERT_TRUE(engine::Preferences::SetInt("count", 3));
  engine::Preferences::Reload();
  EXPECT_EQ(engine::Preferences::GetString("token"), "abc");
  EXPECT_EQ(engine::Preferences::GetInt("count"), 3);
  EXPECT_EQ(engine::Preferences::GetInt("token", -1), -1);  // a text is not a number
  ASSERT_TRUE(engine::Preferences::DeleteKey("token"));
  engine::Preferences::Reload();
  EXPECT_FALSE(engine::Preferences::HasKey("token"));
}

TEST_F(PreferencesTest, FileIsReadableOnlyByItsOwner) {
  ASSERT_TRUE(engine::Preferences::SetString("token", "secret"));
  struct stat info {};
  ASSERT_EQ(::stat(engine::Preferences::FilePath().c_str(), &info), 0);
  // st_mode also holds the file type, so the mask keeps the permission bits alone. 0600 is read
  // and write for the owner and nothing for group or others.
  EXPECT_EQ(info.st_mode & 0777, 0600u);
}

TEST_F(PreferencesTest, DamagedFileGivesEmptyStoreAndALogLine) {
  // Writes past the store, straight to its path, so that Reload meets text that does not parse as
  // JSON.
  ASSERT_TRUE(engine::WriteFileAtomically(engine::Preferences::FilePath(), std::string_view("{not json")).ok);
  engine::Preferences::Reload();
  EXPECT_FALSE(engine::Preferences::HasKey("token"));
  EXPECT_TRUE(log().Contains(engine::LogLevel::Error, "damaged"));
}

TEST_F(PreferencesTest, WriterKilledBetweenAnyTwoStepsLeavesOldOrNewContent) {
  ASSERT_TRUE(engine::Preferences::SetString("token", "old"));
  for (auto step : {engine::AtomicWriteStep::TemporaryWritten, engine::AtomicWriteStep::TemporaryFlushed,
                    engine::AtomicWriteStep::Renamed, engine::AtomicWriteStep::DirectoryFlushed}) {
    // The child gets its own copy of the process, so the hook it installs below does not affect
    // the parent's later writes.
    pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      engine::testing::SetAtomicWriteStepHook([step](engine::AtomicWriteStep reached) {
        if (reached == step) ::_exit(0);  // dies like a killed process: no clean-up
      });
      // If the hook does not fire for this step, the call returns and the child ends with 1, which
      // fails the status check in the parent. Leaving by _exit also keeps the child from going on
      // with the parent's loop and tests.
      engine::Preferences::SetString("token", "new");
      ::_exit(1);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    engine::Preferences::Reload();
    std::string token = engine::Preferences::GetString("token");
    // The rename is the moment the new content takes effect: a writer ended before it leaves
    // "old", one ended at or after it leaves "new".
    bool beforeRename = step == engine::AtomicWriteStep::TemporaryWritten || step == engine::AtomicWriteStep::TemporaryFlushed;
    EXPECT_EQ(token, beforeRename ? "old" : "new") << "killed after step " << static_cast<int>(step);
    // Puts "old" back for the next pass. Without it the DirectoryFlushed pass would start from the
    // "new" left by Renamed and would prove nothing. It also shows that a write succeeds after an
    // earlier writer was cut off.
    ASSERT_TRUE(engine::Preferences::SetString("token", "old"));
  }
}

}  // namespace
