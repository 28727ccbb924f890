// The program run as a user runs it: faults at start-up end it with one line and a
// non-zero status, and one data directory serves one running instance at a time.

#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <map>
#include <sstream>
#include <thread>
#include <vector>

#include "data/player_records.h"
#include "data/save_file/save_file_schema.h"
#include "data/save_file/save_file_writer.h"
#include "engine/store/atomic_file.h"
#include "tests/support/child_process.h"
#include "tests/support/temp_directory.h"

namespace {

struct Outcome {
  int status = -1;     // the exit status
  std::string output;  // standard output and error
  int Lines(std::string_view prefix) const {
    int count = 0;
    std::istringstream lines(output);
    for (std::string line; std::getline(lines, line);) count += line.starts_with(prefix);
    return count;
  }
};

// A quiet, private environment for the program, plus `extra` ("NAME=value").
std::vector<std::string> Environment(const test::TempDirectory& home, std::vector<std::string> extra = {}) {
  for (const char* quiet : {"SDL_VIDEODRIVER=offscreen", "SDL_AUDIODRIVER=dummy", "SDL_RENDER_DRIVER=software",
                            "SNAKE_ARENA_BACKEND_BASE_URL=http://127.0.0.1:9"})  // nothing listens: no request waits
    extra.emplace_back(quiet);
  extra.push_back("XDG_DATA_HOME=" + home.path());
  return extra;
}

std::vector<std::string> Program(const std::vector<std::string>& arguments) {
  std::vector<std::string> argv = {SNAKE_ARENA_PROGRAM};
  argv.insert(argv.end(), arguments.begin(), arguments.end());
  return argv;
}

// Runs the program to its end; what it writes is kept in `home`.
Outcome RunProgram(const std::vector<std::string>& arguments, const test::TempDirectory& home,
                   std::vector<std::string> env = {}) {
  const std::string log = home.PathOf("output.log");
  Outcome run;
  run.status = test::WaitForChild(test::StartChild(Program(arguments), Environment(home, std::move(env)), log), 120);
  engine::ReadWholeFile(log, run.output);
  return run;
}

std::vector<std::string> Headless(std::vector<std::string> more, const std::string& dataDirectory) {
  std::vector<std::string> arguments = {"--headless", "--frames", "3", "--scene", "Game", "--data-dir", dataDirectory};
  arguments.insert(arguments.end(), more.begin(), more.end());
  return arguments;
}

// Every file below `directory` with its content.
std::map<std::string, std::string> Snapshot(const std::string& directory) {
  std::map<std::string, std::string> files;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(directory)) {
    std::string content;
    if (entry.is_regular_file()) engine::ReadWholeFile(entry.path().string(), content);
    files[entry.path().string()] = content;
  }
  return files;
}

bool Locked(const std::string& directory) {
  int fd = ::open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  bool held = ::flock(fd, LOCK_EX | LOCK_NB) != 0;
  ::close(fd);
  return held;
}

TEST(Program, EachStartUpFaultEndsItWithOneLineAndANonZeroStatus) {
  test::TempDirectory home;
  const std::string fifo = home.PathOf("settings.fifo");
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  // A copy of the assets whose default player state is damaged.
  const std::string assets = home.PathOf("damaged-assets");
  std::filesystem::copy(std::string(SNAKE_SOURCE_DIR) + "/assets", assets, std::filesystem::copy_options::recursive);
  ASSERT_TRUE(engine::WriteFileAtomically(assets + "/gamedata.json", std::string_view("{\"gameDatabase\":")).ok);
  struct Case {
    std::vector<std::string> arguments;
    std::vector<std::string> env;
    int status;
    std::string line;
  };
  const std::string data = home.PathOf("data");
  const Case cases[] = {
      {Headless({"--dt", "1"}, data), {}, 2, "snake_arena: --dt needs a number of seconds above 0 and at most 1/3"},
      {Headless({"--dt", "1e30"}, data), {}, 2, "snake_arena: --dt needs"},
      {Headless({"--settings", "/dev/zero"}, data), {}, 2, "snake_arena: the settings file '/dev/zero' is a character device"},
      {Headless({"--settings", fifo}, data), {}, 2, "snake_arena: the settings file '" + fifo + "' is a FIFO"},
      {Headless({"--settings", home.path()}, data), {}, 2, "snake_arena: the settings file '" + home.path() + "' is a directory"},
      {Headless({}, data), {"SNAKE_ARENA_ASSET_DIRECTORY=" + assets}, 2, "[error] The default player state '"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.arguments[c.arguments.size() - 1]);
    Outcome run = RunProgram(c.arguments, home, c.env);
    EXPECT_EQ(run.status, c.status) << run.output;
    EXPECT_EQ(run.Lines(c.line), 1) << run.output;
  }
  // The same run with the good assets.
  Outcome good = RunProgram(Headless({"--dt", "0.3333"}, data), home);
  EXPECT_EQ(good.status, 0) << good.output;
}

TEST(Program, SettingsOfTheWrongKindAreNamedAndTheirDefaultsUsed) {
  test::TempDirectory home;
  const std::string_view settings = R"({"dataDirectory": false, "saveFileLibraryName": 7, "backendTimeOut": "abc",
      "touchControls": 1, "backendTimeout": 3})";
  ASSERT_TRUE(engine::WriteFileAtomically(home.PathOf("settings.json"), settings).ok);
  Outcome run =
      RunProgram({"--headless", "--frames", "3", "--scene", "Game", "--settings", home.PathOf("settings.json")}, home);
  EXPECT_EQ(run.status, 0) << run.output;
  for (const char* key : {"dataDirectory", "saveFileLibraryName", "backendTimeOut", "touchControls"})
    EXPECT_EQ(run.Lines(std::string("[error] The setting '") + key + "' must be"), 1) << key << "\n" << run.output;
  EXPECT_EQ(run.Lines("[warning] Unknown setting 'backendTimeout'"), 1) << run.output;
  EXPECT_FALSE(std::filesystem::exists("false"));  // below the working directory
  EXPECT_TRUE(std::filesystem::is_directory(home.PathOf("snake-arena")));  // the default data directory
}

TEST(Program, ASecondInstanceOnTheSameDataDirectoryIsRefusedAndTouchesNothing) {
  test::TempDirectory home;
  const std::string data = home.PathOf("data");
  std::filesystem::create_directory(data);
  data::save_file::SaveFileWriter writer(data::save_file::kDefaultLibraryName);
  const std::vector<uint8_t>& stream = writer.Write(data::DataKeeper());
  ASSERT_TRUE(engine::WriteFileAtomically(data + "/data.fun", std::as_bytes(std::span(stream))).ok);

  pid_t first = test::StartChild(Program({"--headless", "--frames", "1000000", "--scene", "Game", "--data-dir", data}),
                                 Environment(home));
  ASSERT_GT(first, 0);
  // Killed however the test ends.
  struct Stopper {
    pid_t pid;
    void Stop() {
      if (pid <= 0) return;
      ::kill(pid, SIGKILL);
      test::WaitForChild(pid, 10);
      pid = -1;
    }
    ~Stopper() { Stop(); }
  } stopper{first};
  for (int wait = 0; wait < 500 && !Locked(data); ++wait) std::this_thread::sleep_for(std::chrono::milliseconds(10));
  ASSERT_TRUE(Locked(data));
  ::kill(first, SIGSTOP);  // holds still, so that any change below is the second's
  const auto before = Snapshot(data);

  Outcome second = RunProgram(Headless({}, data), home);
  EXPECT_NE(second.status, 0);
  EXPECT_EQ(second.output, "snake_arena: the data directory '" + data +
                               "' is in use by another running instance of the game\n");
  EXPECT_EQ(Snapshot(data), before);

  stopper.Stop();
  Outcome after = RunProgram(Headless({}, data), home);  // the lock went with the first
  EXPECT_EQ(after.status, 0) << after.output;
}

}  // namespace
