// The program run as a user runs it: faults at start-up end it with one line and a
// non-zero status, and one data directory serves one running instance at a time.

#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <map>
#include <sstream>
#include <thread>

#include "data/player_records.h"
#include "data/save_file/save_file_schema.h"
#include "data/save_file/save_file_writer.h"
#include "engine/store/atomic_file.h"
#include "tests/support/temp_directory.h"

namespace {

struct Outcome {
  int status = -1;  // the exit status; -1 when killed
  std::string output;  // standard error
  int Lines(std::string_view prefix) const {
    int count = 0;
    std::istringstream lines(output);
    for (std::string line; std::getline(lines, line);) count += line.starts_with(prefix);
    return count;
  }
};

// Starts the program in `directory` with a quiet, private environment plus `env`.
pid_t Start(const std::vector<std::string>& arguments, const std::string& directory, int& errorPipe,
            const std::map<std::string, std::string>& env = {}) {
  int pipeEnds[2];
  if (::pipe(pipeEnds) != 0) return -1;
  pid_t child = ::fork();
  if (child == 0) {
    ::dup2(pipeEnds[1], STDERR_FILENO);
    int devNull = ::open("/dev/null", O_WRONLY);
    ::dup2(devNull, STDOUT_FILENO);
    ::close(pipeEnds[0]);
    if (::chdir(directory.c_str()) != 0) ::_exit(120);
    ::setenv("XDG_DATA_HOME", directory.c_str(), 1);
    ::setenv("SDL_VIDEODRIVER", "offscreen", 1);
    ::setenv("SDL_AUDIODRIVER", "dummy", 1);
    ::setenv("SDL_RENDER_DRIVER", "software", 1);
    ::setenv("SNAKE_ARENA_BACKEND_BASE_URL", "http://127.0.0.1:9", 1);  // nothing listens: no request waits
    for (const auto& [name, value] : env) ::setenv(name.c_str(), value.c_str(), 1);
    std::vector<char*> argv;
    std::string program = SNAKE_ARENA_PROGRAM;
    argv.push_back(program.data());
    std::vector<std::string> copies = arguments;
    for (std::string& a : copies) argv.push_back(a.data());
    argv.push_back(nullptr);
    ::execv(program.c_str(), argv.data());
    ::_exit(121);
  }
  ::close(pipeEnds[1]);
  errorPipe = pipeEnds[0];
  return child;
}

Outcome Finish(pid_t child, int errorPipe) {
  Outcome run;
  char buffer[4096];
  for (ssize_t n; (n = ::read(errorPipe, buffer, sizeof buffer)) > 0;) run.output.append(buffer, static_cast<size_t>(n));
  ::close(errorPipe);
  int status = 0;
  ::waitpid(child, &status, 0);
  run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return run;
}

Outcome RunProgram(const std::vector<std::string>& arguments, const std::string& directory,
               const std::map<std::string, std::string>& env = {}) {
  int errorPipe = -1;
  pid_t child = Start(arguments, directory, errorPipe, env);
  return Finish(child, errorPipe);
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
    std::map<std::string, std::string> env;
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
      {Headless({}, data), {{"SNAKE_ARENA_ASSET_DIRECTORY", assets}}, 2, "[error] The default player state '"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.arguments[c.arguments.size() - 1]);
    Outcome run = RunProgram(c.arguments, home.path(), c.env);
    EXPECT_EQ(run.status, c.status) << run.output;
    EXPECT_EQ(run.Lines(c.line), 1) << run.output;
  }
  // The same run with the good assets.
  Outcome good = RunProgram(Headless({"--dt", "0.3333"}, data), home.path());
  EXPECT_EQ(good.status, 0) << good.output;
}

TEST(Program, SettingsOfTheWrongKindAreNamedAndTheirDefaultsUsed) {
  test::TempDirectory home;
  const std::string_view settings = R"({"dataDirectory": false, "saveFileLibraryName": 7, "backendTimeOut": "abc",
      "touchControls": 1, "backendTimeout": 3})";
  ASSERT_TRUE(engine::WriteFileAtomically(home.PathOf("settings.json"), settings).ok);
  Outcome run = RunProgram({"--headless", "--frames", "3", "--scene", "Game", "--settings", home.PathOf("settings.json")},
                       home.path());
  EXPECT_EQ(run.status, 0) << run.output;
  for (const char* key : {"dataDirectory", "saveFileLibraryName", "backendTimeOut", "touchControls"})
    EXPECT_EQ(run.Lines(std::string("[error] The setting '") + key + "' must be"), 1) << key << "\n" << run.output;
  EXPECT_EQ(run.Lines("[warning] Unknown setting 'backendTimeout'"), 1) << run.output;
  EXPECT_FALSE(std::filesystem::exists(home.PathOf("false")));
  EXPECT_TRUE(std::filesystem::is_directory(home.PathOf("snake-arena")));  // the default data directory
}

TEST(Program, ASecondInstanceOnTheSameDataDirectoryIsRefusedAndTouchesNothing) {
  test::TempDirectory home;
  const std::string data = home.PathOf("data");
  std::filesystem::create_directory(data);
  data::save_file::SaveFileWriter writer(data::save_file::kDefaultLibraryName);
  const std::vector<uint8_t>& stream = writer.Write(data::DataKeeper());
  ASSERT_TRUE(engine::WriteFileAtomically(data + "/data.fun", std::as_bytes(std::span(stream))).ok);

  int firstPipe = -1;
  pid_t first = Start({"--headless", "--frames", "1000000", "--scene", "Game", "--data-dir", data}, home.path(),
                      firstPipe);
  ASSERT_GT(first, 0);
  // Killed however the test ends.
  struct Stopper {
    pid_t pid;
    int pipe;
    void Stop() {
      if (pid <= 0) return;
      ::kill(pid, SIGKILL);
      Finish(pid, pipe);
      pid = -1;
    }
    ~Stopper() { Stop(); }
  } stopper{first, firstPipe};
  for (int wait = 0; wait < 500 && !Locked(data); ++wait) std::this_thread::sleep_for(std::chrono::milliseconds(10));
  ASSERT_TRUE(Locked(data));
  ::kill(first, SIGSTOP);  // holds still, so that any change below is the second's
  const auto before = Snapshot(data);

  Outcome second = RunProgram(Headless({}, data), home.path());
  EXPECT_NE(second.status, 0);
  EXPECT_EQ(second.output, "snake_arena: the data directory '" + data +
                               "' is in use by another running instance of the game\n");
  EXPECT_EQ(Snapshot(data), before);

  stopper.Stop();
  Outcome after = RunProgram(Headless({}, data), home.path());  // the lock went with the first
  EXPECT_EQ(after.status, 0) << after.output;
}

}  // namespace
