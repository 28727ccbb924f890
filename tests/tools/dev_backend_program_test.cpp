// The dev-backend program itself, run as a child process: the files it creates, its
// request log, its body cap, and staying up when it runs out of descriptors.

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <sstream>
#include <thread>
#include <vector>

#include "engine/store/atomic_file.h"
#include "tests/support/dev_backend_program.h"
#include "tests/support/temp_directory.h"
#include "tests/tools/loopback_client.h"

namespace {

using Clock = std::chrono::steady_clock;

double SecondsSince(Clock::time_point start) { return std::chrono::duration<double>(Clock::now() - start).count(); }

// The program on plain HTTP, its output in `logFile`, allowed at most `descriptors`
// open files.
test::DevBackendProgram PlainProgram(const std::string& dataDirectory, const std::string& logFile,
                                     rlim_t descriptors) {
  return test::DevBackendProgram({DEV_BACKEND_PROGRAM, "--plain", "--data-dir", dataDirectory}, logFile, descriptors);
}

// User and system time the process has used so far.
double CpuSeconds(pid_t pid) {
  std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
  std::string text((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
  std::istringstream fields(text.substr(text.rfind(')') + 2));
  std::string field;
  double ticks = 0;
  for (int i = 3; i <= 15 && fields >> field; ++i)
    if (i >= 14) ticks += std::stod(field);  // utime and stime
  return ticks / static_cast<double>(::sysconf(_SC_CLK_TCK));
}

mode_t ModeOf(const std::string& path) {
  struct stat status{};
  return ::stat(path.c_str(), &status) == 0 ? status.st_mode & 07777 : 0;
}

std::string Contents(const std::string& path) {
  std::string text;
  engine::ReadWholeFile(path, text);
  return text;
}

std::string Post(const std::string& path, const std::string& body) {
  return "POST " + path + " HTTP/1.1\r\nHost: x\r\nContent-Length: " + std::to_string(body.size()) + "\r\n\r\n" + body;
}

TEST(DevBackendProgramTest, KeepsItsFilesPrivateCapsBodiesAndEscapesItsLog) {
  test::TempDirectory directory;
  std::string data = directory.PathOf("new/backend");
  std::string log = directory.PathOf("backend.log");
  test::DevBackendProgram program = PlainProgram(data, log, 1024);
  ASSERT_NE(program.port(), 0) << "did not start: " << Contents(log);

  for (const std::string& made : {directory.PathOf("new"), data}) EXPECT_EQ(ModeOf(made), 0700u) << made;
  EXPECT_EQ(ModeOf(data + "/backend.sqlite"), 0600u);
  EXPECT_EQ(ModeOf(program.portFile()), 0600u);
  EXPECT_TRUE(test::Exchange(program.port(), Post("/Profile/Register", R"({"profileDeviceID":"d-1","gameID":10})"))
                  .starts_with("HTTP/1.1 200"));
  for (const char* journal : {"/backend.sqlite-wal", "/backend.sqlite-shm"})
    EXPECT_EQ(ModeOf(data + journal), 0600u) << journal;

  EXPECT_TRUE(test::Exchange(program.port(), Post("/Profile/Register", std::string(1 << 20, ' ')))
                  .starts_with("HTTP/1.1 400"));  // read whole, then found to be no JSON
  EXPECT_TRUE(test::Exchange(program.port(), "POST /Profile/Register HTTP/1.1\r\nContent-Length: 1048577\r\n\r\n")
                  .starts_with("HTTP/1.1 413"));

  struct Case {
    const char* name;
    std::string target;
    std::string logged;
  };
  const Case cases[] = {
      {"a terminal escape", "/a\x1b[2J\x07z", "GET /a\\x1b[2J\\x07z -> 404"},
      {"a fake log line", "/b\nPOST\t/Profile/IncreaseCoin\t->\t200", "GET /b\\x0aPOST\\x09/Profile/IncreaseCoin\\x09->\\x09200 -> 404"},
      {"a backslash and bytes above ASCII", "/c\\x41\xff\x7f", "GET /c\\x5cx41\\xff\\x7f -> 404"},
      {"printable text as it is", "/Nowhere/At-All_1~", "GET /Nowhere/At-All_1~ -> 404"},
  };
  for (const Case& c : cases)
    EXPECT_TRUE(test::Exchange(program.port(), "GET " + c.target + " HTTP/1.1\r\n\r\n").starts_with("HTTP/1.1 404"))
        << c.name;
  std::string written = Contents(log);
  for (const Case& c : cases) EXPECT_NE(written.find("\n" + c.logged + "\n"), std::string::npos) << c.name;
  for (char byte : written) EXPECT_TRUE(byte == '\n' || (byte >= 0x20 && byte < 0x7f)) << static_cast<int>(byte);
}

TEST(DevBackendProgramTest, StaysUpWithoutSpinningWhenItRunsOutOfDescriptors) {
#if defined(__SANITIZE_ADDRESS__)
  // Starved of descriptors under load, the sanitizer runtime's own thread start was
  // seen to corrupt a thread's state, which says nothing about the server; the normal
  // build runs this test.
  GTEST_SKIP() << "needs a build without the address sanitizer";
#endif
  test::TempDirectory directory;
  std::string log = directory.PathOf("backend.log");
  test::DevBackendProgram program = PlainProgram(directory.PathOf("backend"), log, 32);
  ASSERT_NE(program.port(), 0) << "did not start: " << Contents(log);

  // More slow clients than it has descriptors, all waiting at once.
  std::vector<int> flood;
  for (int i = 0; i < 50; ++i) {
    int fd = test::Connect(program.port());
    if (fd < 0) continue;
    ::send(fd, "GET / HTTP/1.1\r\n", 16, MSG_NOSIGNAL);
    flood.push_back(fd);
  }
  double cpuBefore = CpuSeconds(program.pid());
  Clock::time_point start = Clock::now();
  std::this_thread::sleep_for(std::chrono::seconds(1));
  double cpu = CpuSeconds(program.pid()) - cpuBefore;
  double wall = SecondsSince(start);
  EXPECT_LT(cpu, wall / 2) << "a failing accept was retried without a pause";
  for (int fd : flood) ::close(fd);

  EXPECT_TRUE(program.running());
  bool answered = false;
  for (Clock::time_point wait = Clock::now(); !answered && SecondsSince(wait) < 30;) {
    answered = test::Exchange(program.port(), "GET /AppVersion/version?GameID=10&&platform=bazar HTTP/1.1\r\n\r\n")
                   .starts_with("HTTP/1.1 200");
    if (!answered) std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  EXPECT_TRUE(answered) << Contents(log);
}

}  // namespace
