#include "tests/support/dev_backend_program.h"

#include <signal.h>
#include <sys/wait.h>

#include <chrono>
#include <cstdlib>
#include <thread>

#include "engine/store/checked_file.h"
#include "tests/support/child_process.h"

namespace test {

DevBackendProgram::DevBackendProgram(std::vector<std::string> arguments, const std::string& logFile,
                                     rlim_t descriptors)
    : portFile_(logFile + ".port") {
  arguments.insert(arguments.end(), {"--port", "0", "--port-file", portFile_});
  pid_ = StartChild(std::move(arguments), {}, logFile);
  if (pid_ <= 0) return;
  if (descriptors != 0) {
    rlimit limit{descriptors, descriptors};
    ::prlimit(pid_, RLIMIT_NOFILE, &limit, nullptr);
  }
  auto until = std::chrono::steady_clock::now() + std::chrono::seconds(30);
  while (port_ == 0 && std::chrono::steady_clock::now() < until) {
    std::string text;
    if (engine::ReadWholeFile(portFile_, text) && !text.empty()) port_ = std::atoi(text.c_str());
    else std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
}

DevBackendProgram::~DevBackendProgram() { Stop(); }

bool DevBackendProgram::Stop() {
  if (pid_ <= 0) return true;
  ::kill(pid_, SIGTERM);
  bool stopped = WaitForChild(pid_, 10.0) >= 0;
  pid_ = -1;
  return stopped;
}

bool DevBackendProgram::running() const { return pid_ > 0 && ::waitpid(pid_, nullptr, WNOHANG) == 0; }

}  // namespace test
