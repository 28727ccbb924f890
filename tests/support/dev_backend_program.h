#pragma once
// The dev-backend program run by a test as a child process on a free port, its
// output in a file, stopped with SIGTERM when it goes.

#include <sys/resource.h>
#include <sys/types.h>

#include <string>
#include <vector>

namespace test {

class DevBackendProgram {
 public:
  // `arguments[0]` is the program's path, the rest its options but the port ones:
  // it listens on a free port and writes it to portFile(). Waits (up to 30 s) for
  // that file; port() is 0 when it did not come. `descriptors`, when not 0, is the
  // most files it may have open, set before it is first reached.
  DevBackendProgram(std::vector<std::string> arguments, const std::string& logFile, rlim_t descriptors = 0);
  ~DevBackendProgram();
  DevBackendProgram(const DevBackendProgram&) = delete;
  DevBackendProgram& operator=(const DevBackendProgram&) = delete;

  // Ends it with SIGTERM; false when it did not end within 10 s (it is killed then).
  bool Stop();

  int port() const { return port_; }
  pid_t pid() const { return pid_; }
  const std::string& portFile() const { return portFile_; }
  bool running() const;

 private:
  std::string portFile_;
  pid_t pid_ = -1;
  int port_ = 0;
};

}  // namespace test
