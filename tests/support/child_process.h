#pragma once
// Another program run by a test: started with a few more environment variables and
// its standard output and error in a file (or discarded), then waited for.

#include <sys/types.h>

#include <string>
#include <vector>

namespace test {

// The child's process id, or -1 when it cannot be started. `arguments[0]` is the
// program's path; `logFile` empty discards what the child writes.
pid_t StartChild(std::vector<std::string> arguments, const std::vector<std::string>& extraEnvironment,
                 const std::string& logFile = {});
// The child's exit status (128 + the signal when one ended it), or -1 when it ran
// past `seconds`: it is killed then.
int WaitForChild(pid_t child, double seconds);

}  // namespace test
