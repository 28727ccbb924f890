// The save service: first start, saving and loading through "data.fun", unreadable
// files kept aside, crashes during a save, saves written off the frame, and the
// service's single instance.

#include "data/save_system.h"

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <functional>
#include <mutex>
#include <thread>

#include "data/backup_text.h"
#include "data/save_file/save_file_schema.h"
#include "data/save_file/save_file_writer.h"
#include "engine/store/asset_directory.h"
#include "engine/store/atomic_file.h"
#include "tests/data/support/sample_states.h"
#include "tests/support/engine_fixture.h"
#include "tests/support/run_until.h"

namespace {

using namespace data;

// Holds every atomic write once its temporary file is written, until released,
// and counts the writes that got there. The hook runs on the writer's thread.
class HeldWrites {
 public:
  HeldWrites() {
    engine::testing::SetAtomicWriteStepHook([this](engine::AtomicWriteStep step) {
      if (step != engine::AtomicWriteStep::TemporaryWritten) return;
      std::unique_lock lock(mutex_);
      ++started_;
      ++holding_;
      changed_.notify_all();
      changed_.wait_for(lock, std::chrono::seconds(10), [&] { return released_; });
      --holding_;
      changed_.notify_all();
    });
  }
  ~HeldWrites() {
    Release();
    {
      std::unique_lock lock(mutex_);
      changed_.wait(lock, [&] { return holding_ == 0; });
    }
    engine::testing::SetAtomicWriteStepHook({});
  }
  bool WaitUntilStarted(int writes) {
    std::unique_lock lock(mutex_);
    return changed_.wait_for(lock, std::chrono::seconds(10), [&] { return started_ >= writes; });
  }
  void Release() {
    std::lock_guard lock(mutex_);
    released_ = true;
    changed_.notify_all();
  }
  int started() {
    std::lock_guard lock(mutex_);
    return started_;
  }

 private:
  std::mutex mutex_;
  std::condition_variable changed_;
  int started_ = 0;
  int holding_ = 0;
  bool released_ = false;
};

class SaveSystemTest : public test::EngineTest {
 protected:
  std::string FilePath() const { return dataDirectory() + "/data.fun"; }
  std::string FileContent(const std::string& path) const {
    std::string content;
    engine::ReadWholeFile(path, content);
    return content;
  }
  void WriteFile(const std::string& path, std::string_view content) {
    ASSERT_TRUE(engine::WriteFileAtomically(path, content).ok);
  }
  static std::string Stream(const DataKeeper& state) {
    save_file::SaveFileWriter writer(save_file::kDefaultLibraryName);
    const auto& bytes = writer.Write(state);
    return std::string(bytes.begin(), bytes.end());
  }
  SaveSystem& Started() {
    SaveSystem::CreateInstance();
    return SaveSystem::Instance();
  }
  static bool SavedToDisk(SaveSystem& save) { return save.Save() && save.WaitForSaves(); }
};

TEST_F(SaveSystemTest, FirstStartUsesTheShippedStateAndTheFirstSaveCreatesTheFile) {
  SaveSystem& save = Started();
  EXPECT_FALSE(std::filesystem::exists(FilePath()));
  EXPECT_EQ(log().lines().size(), 0u);
  EXPECT_TRUE(save.gameData().GetGameDatabase().isFirstTime);
  EXPECT_EQ(save.gameData().GetProfile().playerName.str(), "");

  save.gameData().GetGameDatabase().xp = 640;
  ASSERT_TRUE(SavedToDisk(save));
  EXPECT_EQ(FileContent(FilePath()), Stream(save.gameData().GetDataKeeper()));
  struct stat info {};
  ASSERT_EQ(::stat(FilePath().c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 0777, 0600u);

  save.ResetData();
  EXPECT_EQ(save.gameData().GetGameDatabase().xp, 0);
  save.Load();
  EXPECT_EQ(save.gameData().GetGameDatabase().xp, 640);
}

TEST_F(SaveSystemTest, NextStartLoadsTheSavedState) {
  WriteFile(FilePath(), Stream(test::RichState()));
  SaveSystem& save = Started();
  EXPECT_TRUE(SameContent(save.gameData().GetDataKeeper(), test::RichState()));
  EXPECT_EQ(log().Count(engine::LogLevel::Error), 0);
}

TEST_F(SaveSystemTest, ShorterSaveReplacesTheWholeFile) {
  SaveSystem& save = Started();
  save.gameData().SetDataKeeper(test::LargeState());
  ASSERT_TRUE(SavedToDisk(save));
  size_t large = FileContent(FilePath()).size();
  save.ResetData();
  ASSERT_TRUE(SavedToDisk(save));
  EXPECT_LT(FileContent(FilePath()).size(), large);
  EXPECT_EQ(FileContent(FilePath()), Stream(DataKeeper()));
}

TEST_F(SaveSystemTest, UnreadableFileLeavesTheStateAndIsKeptAsideBeforeTheNextSave) {
  struct Case {
    const char* name;
    std::string content;
  };
  std::string good = Stream(test::RichState());
  std::vector<Case> cases = {
      {"cut short", good.substr(0, good.size() / 2)},
      {"another class",
       [&] {
         std::string s = good;
         s.replace(s.find("GameDatabase\x13"), 12, "GameDatabaze");
         return s;
       }()},
      {"text", "not a save file"},
      {"empty", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    log().Clear();
    WriteFile(FilePath(), c.content);
    WriteFile(FilePath() + ".bad", "an older damaged file");
    std::filesystem::remove(FilePath() + ".bad.2");
    SaveSystem& save = SaveSystem::Instance();
    save.gameData().SetDataKeeper(test::RichState());
    std::string before = ToBackupText(save.gameData().GetDataKeeper());
    save.Load();
    EXPECT_EQ(ToBackupText(save.gameData().GetDataKeeper()), before);
    EXPECT_TRUE(log().Contains(engine::LogLevel::Error, "The save file"));
    EXPECT_EQ(FileContent(FilePath()), c.content);  // nothing written yet

    ASSERT_TRUE(SavedToDisk(save));
    EXPECT_EQ(FileContent(FilePath() + ".bad"), "an older damaged file");  // never replaced
    EXPECT_EQ(FileContent(FilePath() + ".bad.2"), c.content);
    EXPECT_EQ(FileContent(FilePath()), Stream(test::RichState()));
    // only the first save after the failed load keeps a copy
    save.gameData().GetGameDatabase().xp = 1;
    ASSERT_TRUE(SavedToDisk(save));
    EXPECT_EQ(FileContent(FilePath() + ".bad.2"), c.content);
    EXPECT_FALSE(std::filesystem::exists(FilePath() + ".bad.3"));
  }
}

// Whatever sits at "data.fun", start-up neither hangs nor runs out of memory: the
// file is refused with one line, the shipped state is used, and the first save keeps
// the thing aside and writes the state.
TEST_F(SaveSystemTest, ANonRegularOrHugeSaveFileIsRefusedAndSetAside) {
  struct Case {
    const char* name;
    std::function<void(const std::string&)> make;
    const char* line;
  };
  const Case cases[] = {
      {"FIFO", [](const std::string& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0600), 0); }, "is a FIFO"},
      {"link to /dev/zero", [](const std::string& p) { std::filesystem::create_symlink("/dev/zero", p); },
       "is a character device"},
      {"directory", [](const std::string& p) { std::filesystem::create_directories(p + "/inside"); },
       "is a directory"},
      {"17 MiB", [this](const std::string& p) {
         WriteFile(p, "x");
         std::filesystem::resize_file(p, 17u << 20);  // sparse: nothing is written
       }, "is larger than the 16 MiB"},
  };
  const std::string shipped = ToBackupText(Started().gameData().GetDataKeeper());
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    log().Clear();
    c.make(FilePath());
    SaveSystem& save = Started();
    EXPECT_EQ(log().Count(engine::LogLevel::Error), 1);
    EXPECT_TRUE(log().Contains(engine::LogLevel::Error, c.line));
    EXPECT_EQ(ToBackupText(save.gameData().GetDataKeeper()), shipped);
    save.gameData().GetGameDatabase().xp = 12;
    ASSERT_TRUE(SavedToDisk(save));
    EXPECT_EQ(FileContent(FilePath()), Stream(save.gameData().GetDataKeeper()));
    std::error_code ec;
    EXPECT_TRUE(std::filesystem::exists(std::filesystem::symlink_status(FilePath() + ".bad", ec)));
    std::filesystem::remove_all(FilePath() + ".bad");
    std::filesystem::remove(FilePath());
  }
}

TEST_F(SaveSystemTest, SavingGoesOnWhenTheDamagedFileCannotBeKeptAside) {
  WriteFile(FilePath(), "damaged");
  WriteFile(FilePath() + ".bad", "taken");
  for (int n = 2; n <= 100; ++n) WriteFile(FilePath() + ".bad." + std::to_string(n), "taken");
  SaveSystem& save = Started();
  save.gameData().GetGameDatabase().xp = 40;
  log().Clear();
  ASSERT_TRUE(SavedToDisk(save));
  EXPECT_EQ(log().Count(engine::LogLevel::Error), 1);
  EXPECT_TRUE(log().Contains(engine::LogLevel::Error, "replaced without a copy"));
  EXPECT_EQ(FileContent(FilePath()), Stream(save.gameData().GetDataKeeper()));
  EXPECT_EQ(FileContent(FilePath() + ".bad"), "taken");
}

TEST_F(SaveSystemTest, SaveThatCannotWriteReportsFailureAndKeepsTheState) {
  SaveSystem& save = Started();
  std::filesystem::create_directory(FilePath());  // a directory where the file belongs
  std::filesystem::create_directory(FilePath() + "/inside");
  save.gameData().GetGameDatabase().xp = 77;
  EXPECT_TRUE(save.Save());  // handed over: the write fails off the frame, and a frame logs it
  EXPECT_TRUE(test::RunUntil(engine(), [&] { return log().Contains(engine::LogLevel::Error, "cannot be saved"); }));
  EXPECT_FALSE(save.WaitForSaves());
  EXPECT_EQ(log().Count(engine::LogLevel::Error), 1);
  EXPECT_EQ(save.gameData().GetGameDatabase().xp, 77);
}

TEST_F(SaveSystemTest, SaveKilledAtAnyStepLeavesTheOldOrTheNewFile) {
  SaveSystem& save = Started();
  ASSERT_TRUE(SavedToDisk(save));
  std::string oldContent = FileContent(FilePath());
  save.gameData().SetDataKeeper(test::RichState());
  std::string newContent = Stream(test::RichState());
  for (auto step : {engine::AtomicWriteStep::TemporaryWritten, engine::AtomicWriteStep::TemporaryFlushed,
                    engine::AtomicWriteStep::Renamed, engine::AtomicWriteStep::DirectoryFlushed}) {
    pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      engine::testing::SetAtomicWriteStepHook([step](engine::AtomicWriteStep reached) {
        if (reached == step) ::_exit(0);
      });
      save.Save();
      save.WaitForSaves();
      ::_exit(1);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    std::string content = FileContent(FilePath());
    EXPECT_TRUE(content == oldContent || content == newContent) << static_cast<int>(step);
    ASSERT_TRUE(engine::WriteFileAtomically(FilePath(), oldContent).ok);
  }
}

TEST_F(SaveSystemTest, SavesAreWrittenOffTheFrameInOrderAndTheLatestWins) {
  SaveSystem& save = Started();
  HeldWrites held;
  save.gameData().GetGameDatabase().xp = 1;
  ASSERT_TRUE(save.Save());
  ASSERT_TRUE(held.WaitUntilStarted(1));
  // The first write is held half-way; saves and frames go on meanwhile.
  for (int xp : {2, 3, 4}) {
    save.gameData().GetGameDatabase().xp = xp;
    ASSERT_TRUE(save.Save());
    Step();
  }
  const std::string latest = Stream(save.gameData().GetDataKeeper());
  save.gameData().GetGameDatabase().xp = 5;  // after the last save: not in it
  EXPECT_FALSE(std::filesystem::exists(FilePath()));
  held.Release();
  ASSERT_TRUE(save.WaitForSaves());
  EXPECT_EQ(held.started(), 2) << "the saves waiting behind the first one make one write";
  EXPECT_EQ(FileContent(FilePath()), latest);
}

TEST_F(SaveSystemTest, TheServiceEndsOnlyOnceTheLastSaveIsWritten) {
  SaveSystem& save = Started();
  HeldWrites held;
  save.gameData().GetGameDatabase().xp = 9;
  const std::string saved = Stream(save.gameData().GetDataKeeper());
  ASSERT_TRUE(save.Save());
  ASSERT_TRUE(held.WaitUntilStarted(1));
  std::thread releaser([&] {
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    held.Release();
  });
  engine::Destroy(save.gameObject());
  Step();
  releaser.join();
  EXPECT_EQ(FileContent(FilePath()), saved);
}

TEST_F(SaveSystemTest, InstanceIsOnePersistentObject) {
  SaveSystem& first = SaveSystem::Instance();
  EXPECT_EQ(first.gameObject().name(), "SaveSystem");
  EXPECT_EQ(&SaveSystem::Instance(), &first);
  EXPECT_FALSE(first.gameObject().isPersistent());  // Instance alone sets nothing up
  first.Initialize();
  EXPECT_TRUE(first.gameObject().isPersistent());
  first.gameData().GetGameDatabase().xp = 5;
  engine().scenes().Register("Next", 1, [] {});
  engine().scenes().LoadScene("Next");
  // Runs a frame after the scene change. The object must survive it with the same address and the
  // xp of 5.
  Step();
  EXPECT_EQ(&SaveSystem::Instance(), &first);
  EXPECT_EQ(SaveSystem::Instance().gameData().GetGameDatabase().xp, 5);
}

TEST_F(SaveSystemTest, StartupHookRunsOnceBeforeTheFirstFrame) {
  WriteFile(FilePath(), Stream(test::RichState()));
  engine().scenes().Register("First", 0, [] {});
  engine().scenes().AddStartupHook(&SaveSystem::CreateInstance);
  ASSERT_TRUE(engine().Boot());
  // No frame has been stepped yet, so the coins of the saved state must have been loaded during
  // Boot.
  EXPECT_EQ(SaveSystem::Instance().gameData().GetProfile().coin, 1375);
}

TEST_F(SaveSystemTest, DamagedShippedStateStopsTheProgramNamingTheField) {
  test::TempDirectory assets;
  std::string text = ToBackupText(DataKeeper());
  text.erase(text.find(",\"coin\":0"), 9);
  WriteFile(assets.PathOf("gamedata.json"), text);
  engine::AssetDirectory::SetOverride(assets.path());
  SaveSystem::CreateInstance();
  engine::AssetDirectory::SetOverride("");
  EXPECT_TRUE(log().Contains(engine::LogLevel::Error, "gamedata.json' is damaged: profile.coin: missing"));
  EXPECT_TRUE(engine().quitRequested());
  EXPECT_EQ(engine().exitStatus(), 2);
}

}  // namespace
