#include "engine/store/set_aside.h"

#include <fcntl.h>
#include <stdio.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace engine {
namespace {

constexpr int kMostKeptFiles = 100;

// Renames without ever replacing what is at `to`; errno tells why not.
bool RenameWithoutReplacing(const std::string& from, const std::string& to) {
  if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return true;
  if (errno != EINVAL && errno != ENOSYS) return false;
  // A file system without the flag: a new link fails on a taken name just the same.
  if (::link(from.c_str(), to.c_str()) != 0) return false;
  ::unlink(from.c_str());
  return true;
}

}  // namespace

SetAsideResult SetFileAside(const std::string& path) {
  for (int number = 1; number <= kMostKeptFiles; ++number) {
    std::string candidate = path + ".bad" + (number == 1 ? std::string() : "." + std::to_string(number));
    if (RenameWithoutReplacing(path, candidate)) return {true, candidate, {}};
    if (errno == ENOENT) return {true, {}, {}};  // gone meanwhile: nothing to keep
    if (errno != EEXIST && errno != ENOTEMPTY && errno != EISDIR)
      return {false, {}, "cannot keep '" + path + "' as '" + candidate + "': " + std::strerror(errno)};
  }
  return {false, {}, "cannot keep '" + path + "' aside: the names up to '" + path + ".bad." +
                         std::to_string(kMostKeptFiles) + "' are all taken"};
}

}  // namespace engine
